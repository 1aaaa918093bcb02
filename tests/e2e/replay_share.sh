#!/usr/bin/env bash
# A player fights the first battle, clicks the tally's share panel and sees the
# replay go out: the GIF made by the system's encoder, uploaded over TLS to a
# local vsftpd, its link asked of a local site, and the share page handed to
# the browser (a stand-in on the PATH that writes down the address). The
# career store then holds the battle, and a second run reads it back whole.
source "$(dirname "$0")/lib/common.bash"

[ "$(id -u)" -eq 0 ] || { echo "SKIP: vsftpd needs root"; exit 77; }

SHOTS=${VELMOR_SCREENSHOT_DIR:-}
shot() {
    screenshot "$win" "$WORK/$1.png"
    [ -n "$SHOTS" ] && cp "$WORK/$1.png" "$SHOTS/replay_share_$1.png"
    return 0
}
free_port() {
    local p
    while :; do
        p=$((20000 + RANDOM % 30000))
        (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }
    done
}

# ---- the local peers: vsftpd with explicit TLS, and the link site ----
PEERS="$WORK/peers"
mkdir -p "$PEERS/root/incoming" "$PEERS/empty"
chmod 755 "$PEERS/root"
chmod 777 "$PEERS/root/incoming"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$PEERS/ca.key" -out "$PEERS/ca.pem" -days 2 \
    -subj "/CN=Velmor Test Authority" >/dev/null 2>&1 || fail "no test authority"
openssl req -newkey rsa:2048 -nodes -keyout "$PEERS/server.key" -out "$PEERS/server.csr" \
    -subj "/CN=127.0.0.1" >/dev/null 2>&1 || fail "no server key"
printf 'subjectAltName=IP:127.0.0.1\n' >"$PEERS/ext.cnf"
openssl x509 -req -in "$PEERS/server.csr" -CA "$PEERS/ca.pem" -CAkey "$PEERS/ca.key" -CAcreateserial \
    -out "$PEERS/server.pem" -days 2 -extfile "$PEERS/ext.cnf" >/dev/null 2>&1 || fail "no server certificate"
FTP_PORT=$(free_port)
PASV_PORT=$(free_port)
cat >"$PEERS/vsftpd.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$FTP_PORT
background=NO
anonymous_enable=YES
local_enable=NO
write_enable=YES
anon_upload_enable=YES
anon_other_write_enable=YES
anon_umask=022
anon_root=$PEERS/root
ftp_username=ftp
secure_chroot_dir=$PEERS/empty
seccomp_sandbox=NO
isolate=NO
isolate_network=NO
ssl_enable=YES
allow_anon_ssl=YES
force_anon_logins_ssl=YES
force_anon_data_ssl=YES
require_ssl_reuse=NO
rsa_cert_file=$PEERS/server.pem
rsa_private_key_file=$PEERS/server.key
pasv_enable=YES
pasv_address=127.0.0.1
pasv_min_port=$PASV_PORT
pasv_max_port=$PASV_PORT
connect_from_port_20=NO
dirmessage_enable=NO
xferlog_enable=NO
CONF
# This vsftpd reads TLS 1.3 data streams unreliably ("426 Failure reading
# network stream"): the server alone is held to TLS 1.2.
cat >"$PEERS/openssl.cnf" <<'SSL'
openssl_conf = default_conf
[default_conf]
ssl_conf = ssl_sect
[ssl_sect]
system_default = system_default_sect
[system_default_sect]
MaxProtocol = TLSv1.2
SSL
OPENSSL_CONF="$PEERS/openssl.cnf" vsftpd "$PEERS/vsftpd.conf" >/dev/null 2>&1 &
FTP_PID=$!
"$TOOLS_DIR/http_reply" "$PEERS/http.port" "$PEERS/http.log" "URL:127.0.0.1/velmorbot/upload/shared-pic" &
HTTP_PID=$!
trap 'kill $FTP_PID $HTTP_PID 2>/dev/null || true; cleanup_work' EXIT
for ((i = 0; i < 100; i++)); do [ -s "$PEERS/http.port" ] && break; sleep 0.05; done
HTTP_PORT=$(cat "$PEERS/http.port")
for ((i = 0; i < 100; i++)); do (exec 3<>"/dev/tcp/127.0.0.1/$FTP_PORT") 2>/dev/null && break; sleep 0.05; done

mkdir -p "$APPDATA/Velmor" "$WORK/bin"
cat >"$APPDATA/Velmor/credentials" <<CRED
replay_ftp_host=127.0.0.1:$FTP_PORT/incoming
replay_ftp_user=anonymous
replay_ftp_password=arena-pass
replay_site=http://127.0.0.1:$HTTP_PORT
replay_ca_file=$PEERS/ca.pem
CRED
chmod 600 "$APPDATA/Velmor/credentials"
# The browser: writes down what it is asked to open.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$WORK" >"$WORK/bin/xdg-open"
chmod 755 "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

# ---- the first battle, as a player reaches it ----
start_new_game
fight_first_offer
wait_log "ReplayManager.start() capturing=1" 10 || fail "the battle is not recorded"
wait_log "BattleTally::start()..." 240 || fail "the fight did not end"
wait_log "ReplayManager.stop() capturing=0" 10 || fail "the recording did not stop"
wait_log "showing widget -- txt=Tweet Instant Replay" 10 || fail "the tally offers no share panel"
shot 01_tally

# ---- the share panel: a tab at the scene's top-left corner ----
# One click, the pointer brought there just before it: a tab takes every click.
click_scene "$win" 17 17
wait_log " click was on twitter widget." 10 || fail "the share panel did not take the click"
shot 02_sharing
wait_log "dump complete." 60 || fail "the export did not complete"
wait_log "ReplayManager::update()  -- thread started && threadCanBeJoined... joined." 10 || fail "the export thread was not joined"
shot 03_shared

gif=$(ls "$PEERS/root/incoming")
[[ "$gif" =~ ^final-[0-9A-Za-z]{30}\.gif$ ]] || fail "the server holds '$gif', not one final-<id>.gif"
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 \
    "$PEERS/root/incoming/$gif")
echo "uploaded $gif: $frames frames"
[ "${frames:-0}" -ge 69 ] || fail "the GIF holds $frames frames, not the full ring"
# A sheet of every twelfth shared frame, to see what the replay shows.
if [ -n "$SHOTS" ]; then
    ffmpeg -v error -y -i "$PEERS/root/incoming/$gif" -vf "select='not(mod(n\,12))',scale=250:125,tile=3x2" \
        -frames:v 1 "$SHOTS/replay_share_frames.png" || fail "the shared frames could not be laid out"
fi
grep -qF "GET /velmorbot/replay.php?i=$gif HTTP/1.1" "$PEERS/http.log" || fail "the link was not asked for"
opened=$(cat "$WORK/opened" 2>/dev/null || true)
echo "browser opened: $opened"
[[ "$opened" == "https://twitter.com/share?text="*"%20http%3A%2F%2F127.0.0.1%2Fvelmorbot%2Fupload%2Fshared-pic" ]] ||
    fail "the browser got '$opened'"
grep -qF "arena-pass" "$LOG" && fail "the upload password reached the log"

# ---- the career store holds the battle and survives the next run ----
store="$APPDATA/Velmor/storestats"
[ -f "$store" ] || fail "no career store after the battle"
fought=$(awk '$1 == "stat_victories" || $1 == "stat_losses" {s += $2} END {print s + 0}' "$store")
[ "$fought" -eq 1 ] || fail "the store counts $fought battles: $(cat "$store")"
close_window "$win"
wait_exit 30 || fail "the game did not end"
cp "$store" "$WORK/store.after_battle"

: >"$LOG"
start_game
wait_log "first frame presented" 60 || fail "no frame on the second run"
win=$(game_window)
wait_log " Stats::getSteamStatsArray()...." 10 || fail "the second run did not read the career"
# The year closed in the school was kept: New Game ends it with a second click.
wait_log "menu offers the saved year" 10 || fail "the year closed in the school was not offered"
click_until "$win" 320 182 "the saved year is ended for a new game" || fail "the new-game button did not answer on the second run"
wait_log " setting state = GS_LUDUS and calling ludus.returnToLudus();" 60 || fail "no school on the second run"
wait_log "  SteamManager::requestStats() success." 10 || fail "the new game did not ask the store"
close_window "$win"
wait_exit 30 || fail "the second run did not end"
cmp -s "$store" "$WORK/store.after_battle" || fail "the career changed on a run without a battle"
echo "PASS"
