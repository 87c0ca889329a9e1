#!/usr/bin/env bash
# Builds the Debian package from a build directory and inspects it as a packager would: its name, its
# dependencies, every file in its standard place and nothing else, and lintian's verdict.
set -euo pipefail
build_dir=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
deb=$out/plaudertor_${version}_$(dpkg --print-architecture).deb
[[ -f "$deb" ]] || { echo "no package $deb; made:" "$out"/*.deb; exit 1; }

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$(printf '%s\n' ./usr/bin/plaudertor ./usr/share/applications/plaudertor.desktop \
    ./usr/share/icons/hicolor/scalable/apps/plaudertor.svg | sort)
[[ "$files" == "$expected" ]] || { echo "package holds:"; echo "$files"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libxcb1 libstdc++6; do
    tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$library" ||
        { echo "Depends lacks $library: $depends"; exit 1; }
done
[[ $(dpkg-deb -f "$deb" Package) == plaudertor ]] || { echo "wrong package name"; exit 1; }

# No licence has been chosen yet, so there is no copyright file and no changelog to go with one; a
# program without options needs no manual page.
if command -v lintian >/dev/null; then
    lintian --suppress-tags no-copyright-file,no-changelog,no-manual-page "$deb" 2>&1 |
        grep -v 'running with root privileges' >"$out/lintian.log" || true
    if [[ -s "$out/lintian.log" ]]; then
        cat "$out/lintian.log"
        exit 1
    fi
fi
echo "$(basename "$deb"): $depends"
