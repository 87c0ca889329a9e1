#!/usr/bin/env bash
# The Windows packages as a Windows user meets them, in a fresh wine prefix: the installer, run silently
# (/S), puts the program into Program Files with a Start menu entry, an uninstaller and an entry in Apps &
# features, also over an installed copy; the installed program starts and shows its window; the uninstaller, silent too, leaves no
# file, shortcut or registry key behind. The zip holds the program and its licence, ready to start.
# Usage, under scripts/with-xvfb --wm scripts/with-wine: installer_test.sh BUILD_DIR WIN_STATE.exe
set -euo pipefail
build_dir=$1
win_state=$2
out=$(mktemp -d /tmp/installer-test.XXXXXX)
program_pid=
cleanup() {
    if [[ -n "$program_pid" ]]; then
        kill "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$out"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
expect_eq() { # what, actual, expected
    [[ "$2" == "$3" ]] || fail "$1: got '$2', expected '$3'"
}

cpack --config "$build_dir/CPackConfig.cmake" -G "NSIS;ZIP" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
installer=$out/plaudertor-$version-win64.exe
zip=$out/plaudertor-$version-win64.zip

expect_eq "zip" "$(cmake -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')" \
    "plaudertor-$version-win64/LICENSE.txt plaudertor-$version-win64/plaudertor.exe "
# 64-bit, as the installer must be to run where Windows has no 32-bit subsystem.
expect_eq "installer machine" "$(od -An -tx2 -j $(($(od -An -tu4 -j60 -N4 "$installer") + 4)) -N2 "$installer" | tr -d ' ')" 8664

win() { wine "$@" 2>/dev/null | tr -d '\r'; }
c=$WINEPREFIX/drive_c
# Everything a program could leave behind: the files of drive C: and the registry's software keys. Wine's
# own temporary files, and the settings it keeps for itself while programs run, come and go by themselves.
traces() {
    (cd "$c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -path './users/*/AppData/Local/Temp' -prune -o -print | sort)
    for key in 'HKLM\Software' 'HKCU\Software'; do
        win reg export "$key" "C:\\traces.reg" /y >/dev/null
        iconv -f UTF-16LE -t UTF-8 "$c/traces.reg" | tr -d '\r' | grep -v '^$' |
            awk '/^\[/ { skip = index($0, "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters") == 1 } !skip'
        rm -f "$c/traces.reg"
    done
}
traces >"$out/before"

# Installed silently into Program Files.
wine "$installer" /S
program_files=$c/Program\ Files/Plaudertor
installed="./LICENSE.txt ./Uninstall.exe ./plaudertor.exe "
expect_eq "installed files" "$(cd "$program_files" && find . -type f | LC_ALL=C sort | tr '\n' ' ')" "$installed"
start_menu=$c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Plaudertor
[[ -f "$start_menu/Plaudertor.lnk" ]] || fail "no Start menu entry: $(ls "$start_menu" 2>&1)"
apps='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plaudertor'
value() { win reg query "$apps" /v "$1" | sed -n "s/^ *$1 *REG_SZ *//p"; }
expect_eq "Apps & features name" "$(value DisplayName)" Plaudertor
expect_eq "Apps & features version" "$(value DisplayVersion)" "$version"
expect_eq "Apps & features icon" "$(value DisplayIcon)" 'C:\Program Files\Plaudertor\plaudertor.exe'
expect_eq "Apps & features uninstaller" "$(value UninstallString)" '"C:\Program Files\Plaudertor\Uninstall.exe"'
expect_eq "version information" "$(win "$win_state" version 'C:\Program Files\Plaudertor\plaudertor.exe' | tr '\n' '|')" \
    "ProductName=Plaudertor|FileDescription=Plaudertor - the Mediator design pattern as a chat|CompanyName=The Plaudertor developers|FileVersion=$version|ProductVersion=$version|OriginalFilename=plaudertor.exe|"

# Installed again over itself: the old copy is uninstalled first, and one copy is left, as complete.
wine "$installer" /S
expect_eq "files after installing again" "$(cd "$program_files" && find . -type f | LC_ALL=C sort | tr '\n' ' ')" "$installed"
[[ -f "$start_menu/Plaudertor.lnk" ]] || fail "no Start menu entry after installing again"
expect_eq "Apps & features name after installing again" "$(value DisplayName)" Plaudertor

# The installed program starts and shows its window with its twenty controls, and closes with code 0.
title="Demonstration: Plaudertor (Mediator)"
wine 'C:\Program Files\Plaudertor\plaudertor.exe' >"$out/program.log" 2>&1 &
program_pid=$!
expect_eq "controls of the installed program" "$(win "$win_state" dump "$title" | grep -c '^control ')" 20
win "$win_state" close "$title"
status=0
wait "$program_pid" || status=$?
program_pid=
expect_eq "exit code of the installed program" "$status" 0

# Uninstalled silently. The uninstaller runs as a copy of itself from the temporary folder, so that it can
# delete its own file; it is done once its entry is gone.
wine 'C:\Program Files\Plaudertor\Uninstall.exe' /S
for _ in $(seq 100); do
    if [[ ! -d "$program_files" ]] && ! win reg query "$apps" >/dev/null 2>&1; then
        break
    fi
    sleep 0.2
done
traces >"$out/after"
if ! diff "$out/before" "$out/after" >"$out/left"; then
    fail "the uninstaller left this behind:"
    cat "$out/left" >&2
fi

if ((failures > 0)); then
    echo "$failures failures" >&2
    exit 1
fi
echo "installer and zip under wine: all checks passed"
