#!/usr/bin/env bash
# The Debian package: built with cpack from the build, every file under /usr,
# the libraries the game opens at run time among its dependencies, and no
# error from lintian.
# Arguments: the build folder, the source folder.
set -euo pipefail
BUILD=$1
SOURCE=$2
LIBRARY_LIST=$SOURCE/src/platform/LateLibraryNames.h
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 || fail "cpack failed: $(cat "$WORK/cpack.log")"
debs=("$WORK"/velmor_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package: $(ls "$WORK")"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"
dpkg-deb -f "$deb" Package Version Architecture Section Depends Recommends

dpkg-deb -c "$deb" | awk '{print $6}' >"$WORK/files.txt"
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$WORK/files.txt" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in games/velmor share/games/velmor/ui/ui.s3db share/man/man6/velmor.6.gz share/doc/velmor/copyright \
    share/doc/velmor/changelog.gz; do
    grep -qx "\./usr/$f" "$WORK/files.txt" || fail "the package lacks /usr/$f"
done
for pattern in 'share/applications/.*\.desktop' 'share/metainfo/.*\.metainfo\.xml' \
    'share/icons/hicolor/256x256/apps/.*\.png' 'share/icons/hicolor/16x16/apps/.*\.png'; do
    grep -qx "\./usr/$pattern" "$WORK/files.txt" || fail "the package lacks /usr/$pattern"
done
grep -q "velmor_year\|_libraries$" "$WORK/files.txt" && fail "a test or helper program is in the package"

# A library opened by a name written anywhere else would be missed below.
stray=$(grep -rn --include='*.cpp' --include='*.h' 'dlopen("' "$SOURCE/src" || true)
[ -z "$stray" ] || fail "a library opened by a name not in $LIBRARY_LIST: $stray"
# Each library the game opens itself is asked for, in the field its list
# names, by the package that holds it on this machine.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q "libc6" <<<"$depends" || fail "the program's own libraries are not among the dependencies"
entries=$(sed -n 's/^inline constexpr LateLibraryName [a-z_]*{"\([^"]*\)", "\([A-Za-z]*\)"};.*/\1 \2/p' "$LIBRARY_LIST")
[ -n "$entries" ] || fail "no libraries read from $LIBRARY_LIST"
while read -r library field; do
    holder=$(dpkg -S "*/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$holder" ] || fail "no installed package holds $library"
    if [ "$field" = Depends ]; then list=$depends; else list=$recommends; fi
    grep -qE "(^|, )$holder( |,|$)" <<<"$list" || fail "$library: $holder is not in $field ($list)"
    echo "$library: $field $holder"
done <<<"$entries"

lintian "$deb" >"$WORK/lintian.txt" 2>&1 || true
cat "$WORK/lintian.txt"
grep -q '^E: ' "$WORK/lintian.txt" && fail "lintian reports errors"
grep -q '^W: ' "$WORK/lintian.txt" && echo "(lintian's warnings are explained in packaging/README.md)"
echo "PASS"
