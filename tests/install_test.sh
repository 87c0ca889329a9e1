#!/usr/bin/env bash
# Installs into a scratch prefix and checks that a desktop menu would find a program it can start.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

binary="$prefix/bin/plaudertor"
entry="$prefix/share/applications/plaudertor.desktop"
[[ -x "$binary" ]] || { echo "not installed: $binary"; exit 1; }
[[ -f "$entry" ]] || { echo "not installed: $entry"; exit 1; }
grep -qx 'Type=Application' "$entry" || { echo "desktop entry is not an application"; exit 1; }
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ "$exec_line" == plaudertor ]] || { echo "desktop entry starts '$exec_line'"; exit 1; }
grep -qx 'StartupWMClass=Plaudertor' "$entry" || { echo "desktop entry names no StartupWMClass Plaudertor"; exit 1; }
icon="$prefix/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$entry").svg"
[[ -f "$icon" ]] || { echo "the desktop entry's icon is not installed: $icon"; exit 1; }
echo "installed $binary, $entry and $icon"
