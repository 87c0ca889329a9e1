#!/usr/bin/env bash
# Builds the Debian package from a build directory and inspects it as a packager would: its name, its
# dependencies, every file in its standard place and nothing else, its changelog in step with its version,
# lintian's verdict at every level, and its desktop entry as desktop-file-validate reads it.
set -euo pipefail
build_dir=$1
for tool in lintian desktop-file-validate dpkg-parsechangelog; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps test installs it"; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/plaudertor_*_"$(dpkg --print-architecture)".deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || { echo "no single package; made:" "$out"/*.deb; exit 1; }
deb=${debs[0]}

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$(printf '%s\n' ./usr/bin/plaudertor ./usr/share/applications/plaudertor.desktop \
    ./usr/share/icons/hicolor/scalable/apps/plaudertor.svg ./usr/share/man/man1/plaudertor.1.gz \
    ./usr/share/doc/plaudertor/copyright ./usr/share/doc/plaudertor/changelog.Debian.gz | sort)
[[ "$files" == "$expected" ]] || { echo "package holds:"; echo "$files"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libxcb1 libstdc++6; do
    tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$library" ||
        { echo "Depends lacks $library: $depends"; exit 1; }
done
[[ $(dpkg-deb -f "$deb" Package) == plaudertor ]] || { echo "wrong package name"; exit 1; }

dpkg-deb -x "$deb" "$out/root"
version=$(dpkg-deb -f "$deb" Version)
zcat "$out/root/usr/share/doc/plaudertor/changelog.Debian.gz" >"$out/changelog"
changelog_version=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
[[ "$changelog_version" == "$version" ]] ||
    { echo "the package is $version, its changelog's newest entry $changelog_version"; exit 1; }

# Every tag counts, down to the pedantic ones; lintian's own remark about running as root is no tag.
lintian --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' >"$out/lintian.log" || true
if [[ -s "$out/lintian.log" ]]; then
    cat "$out/lintian.log"
    exit 1
fi
# Hints too: a desktop menu may list an entry with two main categories twice.
desktop-file-validate "$out/root/usr/share/applications/plaudertor.desktop" >"$out/desktop.log" 2>&1 || true
if [[ -s "$out/desktop.log" ]]; then
    cat "$out/desktop.log"
    exit 1
fi
echo "$(basename "$deb"): $depends"
