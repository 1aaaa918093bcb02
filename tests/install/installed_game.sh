#!/usr/bin/env bash
# The game installed under a prefix made read-only plays from its desktop
# entry's command into the school, with a fresh user folder, and changes
# nothing below the prefix; the installed entry, metadata and manual page
# pass their validators.
# Arguments: the game folder, the test tools' folder, cmake, the build folder.
source "$(dirname "$0")/../e2e/lib/common.bash"
CMAKE=$3
BUILD=$4
PREFIX="$WORK/prefix"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || fail "the install failed: $(cat "$WORK/install.log")"
trap 'chmod -R u+w "$PREFIX" 2>/dev/null || true; cleanup_work' EXIT

echo "== the installed files"
for f in games/velmor share/games/velmor/ui/ui.s3db share/man/man6/velmor.6.gz share/doc/velmor/copyright; do
    [ -f "$PREFIX/$f" ] || fail "no $f below the prefix"
done
for size in 16 32 48 64 128 256; do
    icon=("$PREFIX/share/icons/hicolor/${size}x${size}/apps/"*.png)
    file "${icon[0]}" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "no ${size} px icon: $(file "${icon[@]}")"
done
[ ! -e "$PREFIX/share/games/velmor/velmor_year" ] || fail "a test program was installed"
entry=("$PREFIX/share/applications/"*.desktop)
metainfo=("$PREFIX/share/metainfo/"*.metainfo.xml)
[ "${#entry[@]}" -eq 1 ] && [ -f "${entry[0]}" ] || fail "not one desktop entry: ${entry[*]}"
desktop-file-validate "${entry[0]}" || fail "desktop-file-validate found faults"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli found faults"
grep -qx "Categories=Game;.*" "${entry[0]}" || fail "the entry is not in the Game category"
id=$(basename "${entry[0]}" .desktop)
grep -qx "Icon=$id" "${entry[0]}" || fail "the entry's icon is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" || fail "the metadata does not name the entry"
# Every warning troff has, on the page as man lays it out at two widths.
for width in 80 120; do
    MANWIDTH=$width man --warnings=all -l "$PREFIX/share/man/man6/velmor.6.gz" >"$WORK/man.txt" 2>"$WORK/man.err" ||
        fail "man failed: $(cat "$WORK/man.err")"
    [ ! -s "$WORK/man.err" ] || fail "the manual page has warnings at width $width: $(cat "$WORK/man.err")"
done
for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT; do
    grep -q "^$section" "$WORK/man.txt" || fail "the manual page has no $section"
done

# Paths, sizes, modes, times and contents of everything below the prefix.
manifest() {
    (cd "$PREFIX" && find . -printf '%p %s %m %T@ %y\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}
manifest >"$WORK/before.txt"
chmod -R a-w "$PREFIX"

# The command a menu starts: the entry's Exec line (one path, maybe quoted).
exec_line=$(sed -n 's/^Exec=//p' "${entry[0]}")
program=${exec_line#\"}
program=${program%\"}
[ "$program" = "$PREFIX/games/velmor" ] || fail "the entry starts '$exec_line', not the installed program"

echo "== the installed game from its entry's command, the prefix read-only"
# Root may write whatever the modes say: where this machine lets it, the
# prefix is also mounted read-only for the game alone.
if unshare -m --propagation private true 2>/dev/null; then
    mode="a read-only mount"
    (cd / && exec unshare -m --propagation private sh -c \
        'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
        sh "$PREFIX" "$program" </dev/null >"$LOG" 2>&1) &
else
    mode="read-only modes"
    (cd / && exec "$program" </dev/null >"$LOG" 2>&1) &
fi
GAME_PID=$!
echo "the prefix is held by $mode"
wait_log "first frame presented" 60 || fail "no frame was drawn"
grep -qF "ALLEGRO_RESOURCES_PATH = $PREFIX/games/../share/games/velmor/" "$LOG" || fail "the game did not read its installed data"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
click_until "$win" 320 182 "button click - key:205" || fail "the new-game button did not answer"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "the new game did not reach the school"
shot installed_school
# Under the read-only mount a write below the prefix fails rather than shows in the manifest.
grep -i "read-only file system" "$LOG" && fail "the game tried to write below the prefix"
[ -f "$APPDATA/Velmor/userstate" ] || fail "the settings were not put in the user folder"
close_window "$win"
wait_exit 60 || fail "the game did not end when its window was closed"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

chmod -R u+w "$PREFIX"
manifest >"$WORK/after.txt"
diff "$WORK/before.txt" "$WORK/after.txt" >"$WORK/changed.txt" || fail "the game changed its prefix: $(cat "$WORK/changed.txt")"
echo "PASS"
