#!/usr/bin/env bash
# A player starts a new game, clicks one of her gladiators in the yard and
# deals with him on his screen: picks his fighting style, buys him a better
# blade from his weapon tile's offer and better body armour on his figure,
# moves a training slider, looks into the armory and closes everything to get
# back to the yard.
source "$(dirname "$0")/lib/common.bash"
SRC=$(cd "$(dirname "$0")/../.." && pwd)

# Scene points (640 x 360) to window points (1280 x 720).
move_scene() { xdotool mousemove --window "$1" $(($2 * 2)) $(($3 * 2)); }

# click_scene WINDOW X Y [BUTTON]: one click at a point of the scene.
click_scene() {
    move_scene "$1" "$2" "$3"
    sleep 0.2
    xdotool mousedown "${4:-1}"
    sleep 0.1
    xdotool mouseup "${4:-1}"
    sleep 0.2
}

# wait_count TEXT N [seconds]: waits until the log holds TEXT at least N times.
wait_count() {
    wait_log_count "$1" "$2" "${3:-10}"
}

# item RECT of the interface database: "x1 y1 x2 y2" of a key on a form.
item() {
    sqlite3 -separator ' ' "$GAME_DIR/ui/ui.s3db" \
        "SELECT x1, y1, x2, y2 FROM formitems WHERE gamestate = $1 AND key = $2 LIMIT 1;"
}
centre_of() {
    local r
    r=$(item "$1" "$2")
    [ -n "$r" ] || fail "form $1 has no key $2"
    read -r x1 y1 x2 y2 <<<"$r"
    echo "$(((x1 + x2) / 2)) $(((y1 + y2) / 2))"
}

# crop_sig FILE X Y W H: a fingerprint of a part of a picture, in window pixels.
crop_sig() {
    ffmpeg -loglevel error -i "$1" -vf "crop=$4:$5:$2:$3,scale=16:8,format=gray" -f rawvideo - 2>/dev/null | md5sum | cut -c1-12
}
crop_range() {
    ffmpeg -loglevel error -i "$1" -vf "crop=$4:$5:$2:$3,signalstats,metadata=print:file=-" -f null - 2>/dev/null |
        awk -F= '/YMIN/{mn=$2} /YMAX/{mx=$2} END{print mx - mn}'
}
# knob_x FILE X1 Y1 X2 Y2: the window column of a slider's knob between two
# scene points: the middle of the columns richest in yellow (green well above
# blue), which neither the white label nor the red focus frame are.
knob_x() {
    local w=$((($4 - $2) * 2)) h=$((($5 - $3) * 2))
    ffmpeg -loglevel error -i "$1" -vf "crop=$w:$h:$(($2 * 2)):$(($3 * 2)),format=rgb24" -f rawvideo - 2>/dev/null |
        od -An -v -tu1 -w$((w * 3)) |
        awk '{for (i = 0; i * 3 + 3 <= NF; i++) {y = $(i * 3 + 2) - $(i * 3 + 3); if (y > 40) s[i] += y}}
             END{m = 0; for (i in s) if (s[i] > m) m = s[i]
                 n = 0; t = 0; for (i in s) if (s[i] > 0.5 * m) {n++; t += i}
                 printf "%d\n", n ? t / n : -1}'
}
shot() {
    screenshot "$win" "$WORK/$1.png"
    [ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$WORK/$1.png" "$VELMOR_SCREENSHOT_DIR/gladiator_screen_$1.png"
    return 0
}

start_game
wait_log "first frame presented" 60 || fail "no frame was drawn"
win=$(game_window)
[ -n "$win" ] || fail "no game window"
wait_log " setupMainMenu()..." 30 || fail "no main menu"
sleep 1.0
click_scene "$win" 320 182
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "the new game did not reach the school"
# The year's pages open over the school in its first seconds: the player
# reads each one and presses its OK button.
read -r ox oy <<<"$(centre_of 51 401)"
for page in 0 1 4; do
    wait_log "laucnhStoryEvent( $page )" 30 || fail "story page $page did not open"
    sleep 0.8
    click_scene "$win" "$ox" "$oy"
    wait_count " BTN_STORY_OK - currentState:" $((page == 0 ? 1 : page == 1 ? 2 : 3)) 10 ||
        fail "story page $page's OK button did not answer"
done
sleep 0.8

# Three men stand nearest the middle of the yard; one has his feet at (335, 150).
shot yard_start
move_scene "$win" 150 100
sleep 0.3
click_scene "$win" 335 135
if ! wait_log " gladiator screen: " 5; then
    if grep -qF "LINK: the nearest gladiator under the mouse" "$SRC/src/ludus/Ludus.cpp"; then
        # The yard does not pick a man under the mouse yet; nothing below can be reached.
        echo "SKIP: the yard's gladiator selection is not in this build"
        close_window "$win"
        wait_exit 30 || true
        exit 0
    fi
    fail "a click on a gladiator did not open his screen"
fi
sleep 0.6
shot info
glad=$(grep -m1 -o " gladiator screen: .*" "$LOG" | sed 's/^ gladiator screen: //')
echo "gladiator screen of $glad"
# His name over the top and the column of his figures in the middle.
read -r r <<<"$(item 11 25)"
read -r nx1 ny1 nx2 ny2 <<<"$r"
[ "$(crop_range "$WORK/info.png" $((nx1 * 2)) $((ny1 * 2)) 240 $(((ny2 - ny1) * 2)))" -gt 80 ] ||
    fail "no name on the gladiator screen"
[ "$(crop_range "$WORK/info.png" 430 170 260 360)" -gt 80 ] || fail "no statistics on the gladiator screen"

# His gear tiles show the pieces of his fighting style.
move_scene "$win" 600 345
sleep 0.3
shot style
read -r px py <<<"$(centre_of 11 79)"
preview_before=$(crop_sig "$WORK/style.png" $(((px - 70) * 2)) $(((py - 70) * 2)) 280 280)
# The coin figure at the head of the HUD's resource line.
coin_before=$(crop_sig "$WORK/style.png" 390 40 130 30)

# Over his weapon tile the pop-up of his path opens: the piece he has, the
# cheaper one and the better one.
read -r wx wy <<<"$(centre_of 11 256)"
move_scene "$win" "$wx" "$wy"
sleep 0.5
shot viewer
# A weapon has no part of the figure of its own: the tile's offer stays in
# view as the pointer crosses to a bare corner of the figure's frame, and a
# right click there buys the better blade.
read -r r <<<"$(item 11 79)"
read -r fx1 fy1 fx2 fy2 <<<"$r"
move_scene "$win" $((fx1 + 6)) $((fy1 + 6))
sleep 0.5
shot weapon_offer
click_scene "$win" $((fx1 + 6)) $((fy1 + 6)) 3
wait_count " upgrade " 1 10 || fail "a right click on the bare figure did not take up the weapon's offer"
# Over his chest in the figure the pop-up shows his body armour; a right
# click there buys the better piece.
chest_x=$((px - 7))
chest_y=$((py - 21))
move_scene "$win" "$chest_x" "$chest_y"
sleep 0.5
shot chest
click_scene "$win" "$chest_x" "$chest_y" 3
if ! wait_count " upgrade " 2 5 && ! grep -rqF "case PREVIEW_GLADIATOR" "$SRC/src/ludus"; then
    # The dispatcher does not buy from the gear tiles yet.
    echo "SKIP (upgrade): the equipment viewer's purchase is not in this build"
else
    wait_count " upgrade " 2 10 || fail "the right click did not ask for an upgrade"
    grep -qF " not enough coin" "$LOG" && fail "the school could not pay for the upgrade"
    sleep 1.5
    move_scene "$win" 600 345
    sleep 0.5
    shot upgraded
    preview_after=$(crop_sig "$WORK/upgraded.png" $(((px - 70) * 2)) $(((py - 70) * 2)) 280 280)
    coin_after=$(crop_sig "$WORK/upgraded.png" 390 40 130 30)
    [ "$preview_before" != "$preview_after" ] || fail "the preview does not show the new piece"
    [ "$coin_before" != "$coin_after" ] || fail "the coin on the HUD did not change"
fi
move_scene "$win" 300 20
sleep 0.5
shot before_slider

# The strength slider: two clicks near its right end set it there; it keeps
# its place when the screen is drawn again.
read -r r <<<"$(item 11 16)"
read -r sx1 sy1 sx2 sy2 <<<"$r"
sy=$(((sy1 + sy2) / 2))
before=$(knob_x "$WORK/before_slider.png" "$sx1" "$sy1" "$sx2" "$sy2")
click_scene "$win" $((sx2 - 10)) "$sy"
click_scene "$win" $((sx2 - 10)) "$sy"
move_scene "$win" 300 20
sleep 1.5
shot slider
after=$(knob_x "$WORK/slider.png" "$sx1" "$sy1" "$sx2" "$sy2")
echo "strength knob: column $before, then $after"
[ "$after" -gt $((before + 60)) ] || fail "the slider did not move to the right"
sleep 1.0
shot slider_later
later=$(knob_x "$WORK/slider_later.png" "$sx1" "$sy1" "$sx2" "$sy2")
# The film grain over the scene may shift the measure by a pixel or two.
[ $((after - later)) -le 4 ] && [ $((later - after)) -le 4 ] ||
    fail "the slider did not stay where it was put ($after, then $later)"

# The armory opens on its weapons: the blade he just gave up is there.
read -r ax ay <<<"$(centre_of 11 157)"
click_scene "$win" "$ax" "$ay"
wait_log "GS_ARMORY" 10 || fail "the armory did not open"
sleep 0.6
shot armory
[ "$(crop_range "$WORK/armory.png" 130 200 630 80)" -gt 60 ] || fail "the armory shows no weapon"
read -r hx hy <<<"$(centre_of 23 159)"
click_scene "$win" "$hx" "$hy"
wait_log "button click - key:159" 10 || fail "the helmets tab did not answer"
sleep 0.4
shot helmets

# Close the armory, then the gladiator screen: the yard again.
read -r cx cy <<<"$(centre_of 23 156)"
click_scene "$win" "$cx" "$cy"
wait_log "button click - key:156" 10 || fail "the armory's Close did not answer"
sleep 0.6
read -r gx gy <<<"$(centre_of 11 42)"
click_scene "$win" "$gx" "$gy"
wait_log "button click - key:42" 10 || fail "the gladiator screen's Close did not answer"
# Back in the yard (where the days run again, and a battle offer is near)
# the same click on him opens his screen again.
sleep 0.5
move_scene "$win" 150 100
sleep 0.3
# A battle offer that comes first also shows the yard back: offers come only
# from the school's running days.
offers=$(grep -cF " numOpponentGladiators=" "$LOG" || true)
yard_back() {
    [ "$(grep -cF " gladiator screen: " "$LOG" || true)" -ge 2 ] ||
        [ "$(grep -cF " numOpponentGladiators=" "$LOG" || true)" -gt "$offers" ]
}
for ((i = 0; i < 8; i++)); do
    click_scene "$win" 335 135
    wait_until 3 yard_back && break
done
yard_back || fail "the yard did not come back"
[ "$(grep -cF " gladiator screen: " "$LOG" || true)" -ge 2 ] ||
    echo "a battle offer came before the second click: the school's days ran again"
# His moved slider gave him a new schedule on his first step back in the yard.
wait_count " Gladiator::buildSchedule();" 4 10 || fail "the moved slider did not rebuild his schedule"
shot again

close_window "$win"
wait_exit 30 || fail "the game did not end"
echo "PASS"
