#!/bin/sh
# Takes the screenshots of backup.exe's screens in docs/screenshots/ from a real run of dist/
# under Wine on the Xvfb display, driven with xdotool as a user would:
#   home-7.png   the home screen at font unit 7, with destinations on the labelled drives P: Q:
#   help.png     the folder-name help opened from its red mark
#   list.png     the list screen of P:\鏡 with a filled list of type 1
#   home-12.png  the home screen rebuilt at font unit 12 from the font box
#   run.png      the run screen (progress window) while a mirror of 3000 files is backed up
#   sh scripts/shell-screenshots.sh BUILD_DIR [OUT_DIR]
# Without a window manager nobody draws a title bar, so for this run Wine draws the frames
# itself (X11 Driver "Decorated" = "N", removed again at the end): run it while no tests use
# the prefix.
set -eu
cd "$(dirname "$0")/.."
. scripts/screenshot-common.sh
out=${2:-docs/screenshots}
mkdir -p "$out"
screenshot_env "$1"
src="$BK_DRIVE_R/写真の整理"
dest="$BK_DRIVE_P/鏡"
screenshot_work bk-shell-shots

fail() {
  echo "shell-screenshots: $*" >&2
  exit 1
}

# find_window NAME [TENTHS]: the X id of the first visible window whose title starts with
# NAME, waiting up to TENTHS tenths of a second (default 200); empty when none came.
find_window() {
  n=0
  while [ "$n" -lt "${2:-200}" ]; do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
    n=$((n + 1))
  done
}

# wait_window NAME: as find_window, failing when no such window comes.
wait_window() {
  n=0
  while [ "$n" -lt 200 ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
    n=$((n + 1))
  done
  fail "no window \"$1\""
}

# wait_new_window NAME OLD: a window titled NAME other than the window OLD (a screen rebuilt).
wait_new_window() {
  n=0
  while [ "$n" -lt 200 ]; do
    for id in $(xdotool search --onlyvisible --name "^$1" 2>/dev/null || true); do
      [ "$id" != "$2" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
    n=$((n + 1))
  done
  fail "no new window \"$1\""
}

# shot WINDOW NAME: the window cropped out of the screen as OUT_DIR/NAME.png.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -display "$DISPLAY" -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$2.png"
  echo "shell-screenshots: $out/$2.png (${WIDTH} x ${HEIGHT})"
}

# click_client WINDOW CLIENT_WIDTH CLIENT_HEIGHT X Y: a click at a client point; the frame is
# as wide on both sides and the rest of the height is on top.
click_client() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  side=$(((WIDTH - $2) / 2))
  top=$((HEIGHT - $3 - side))
  xdotool mousemove $((X + side + $4)) $((Y + top + $5))
  sleep 0.3
  xdotool click 1
}

screenshot_program
printf 'P:\\鏡\nP:\\鏡\nQ:\\写\n*\nP:\\鏡\n*\nP:\\鏡 > Q:\\写\n*\n1\n' | iconv -f UTF-8 -t CP932 \
  >"$work/app/BkList/ToDrive.txt"
{
  printf '2R:\\写真の整理\t\b\b\b\t30000000000000\n'
} | iconv -f UTF-8 -t CP932 >"$work/app/BkList/P鏡3.ini"
{
  printf '2C:\\Users\\kazu\\Documents\t家計簿2025.xlsx\t10000000048213\n'
  printf '2C:\\Users\\kazu\\Documents\t見積書_表計算.ods\t10000000019876\n'
  printf '2C:\\Users\\kazu\\Documents\\税金\ttax_2024.pdf\t10000001523477\n'
  printf '2C:\\Users\\kazu\\Documents\\税金\ttax_2025.pdf\t10000001833012\n'
  printf '2C:\\Users\\kazu\\Pictures\t旅行アルバム.zip\t10000734003200\n'
  printf '2D:\\仕事\t議事録.docx\t10000000031255\n'
} | iconv -f UTF-8 -t CP932 >"$work/app/BkList/P鏡1.ini"

screenshot_frames
(cd "$work/app" && exec timeout 180 sh "$wine_run" backup.exe) </dev/null >"$work/backup.log" 2>&1 &
pid=$!

home=$(wait_window Sorvane)
sleep 1
shot "$home" home-7

# The folder-name help: its hotspot is 52.5u < x < 55u, 3u < y < 5u.
click_client "$home" 434 378 378 28
sleep 2
import -display "$DISPLAY" -window root "$work/screen.png"
# The dialog is centred in the 1920 x 1080 work area; the helper gives its size, then closes it.
eval "$(sh "$wine_run" "$ui" dialog close 20 </dev/null | tr -d '\r' |
  awk '$1 == "dialog" { print "DW=" $2 "; DH=" $3 }')" || true
[ -n "${DW:-}" ] || fail "no help dialog"
convert "$work/screen.png" -crop "${DW}x${DH}+$((960 - DW / 2))+$((540 - DH / 2))" +repage "$out/help.png"
echo "shell-screenshots: $out/help.png (${DW} x ${DH})"
sleep 1

# "ファイル、フォルダーの登録": the list screen of P:\鏡. The first click after the dialog may
# only give the home window back its activation.
click_client "$home" 434 378 308 165
list=$(find_window "バックアップ先 P:" 30)
if [ -z "$list" ]; then
  click_client "$home" 434 378 308 165
  list=$(wait_window "バックアップ先 P:")
fi
sleep 1.5
shot "$list" list
xdotool windowactivate "$list" 2>/dev/null || true
xdotool key alt+F4
home=$(wait_new_window Sorvane "$home")
sleep 1

# The font box: open it, take its last entry "12".
click_client "$home" 434 378 390 325
sleep 0.5
xdotool key End Return
home=$(wait_new_window Sorvane "$home")
sleep 1
shot "$home" home-12

# "バックアップの実行" at u = 12: the run screen.
click_client "$home" 744 648 168 280
run=$(wait_window "バックアップ先 P:")
sleep 3
shot "$run" run
# The registrations of type 1 name files of another PC: the run ends with its error message.
sh "$wine_run" "$ui" dialog close 90 </dev/null >/dev/null 2>&1 || true
home=$(wait_new_window Sorvane "$home")
xdotool windowactivate "$home" 2>/dev/null || true
sleep 1
xdotool key alt+F4
wait "$pid" || true
