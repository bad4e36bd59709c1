#!/bin/sh
# Takes docs/screenshots/registration-*.png from the real backup.exe of dist/ under Wine:
# a folder dropped on " ミラー(全て) " and the filled list, a large folder's scan in progress,
# and the closing message of a drop whose file is already registered under another type.
#   BK_DISPLAY=88 sh tests/list_screen/take_screenshots.sh [BUILD_DIR]
# Needs the windows build, dist/ and its Wine world (sh scripts/wine-env.sh BUILD_DIR).
here=$(cd "$(dirname "$0")/../.." && pwd)
set -- "$here" "${1:-$here/build/windows}"
. "$here/tests/e2e/e2e_common.sh"
E2E_TIMEOUT=180
out="$here/docs/screenshots"
mkdir -p "$out"
ui="$E2E_BUILD/e2e/e2e_ui.exe"

shot() {
  import -display "$DISPLAY" -window root -crop "${width}x${height}+${left}+${top}" +repage \
    "$out/$1.png"
  echo "took $out/$1.png"
}

# drop_on_zone X PATH...: moves the pointer onto the zone at client x (the band's row) so the
# window sees it hovered, then drops the paths there as a file manager does.
drop_on_zone() {
  x=$((cleft + $1))
  y=$((ctop + cheight - 2 * 7))
  shift
  xdotool mousemove "$x" "$y"
  sleep 0.5
  e2e_drop "$x" "$y" "$@" || e2e_fail "the drop was not taken"
}

sources=$(e2e_fresh_drive P)  # not "source": e2e_drop sets that name
e2e_fresh_drive Q >/dev/null
mkdir -p "$sources/資料/写真" "$sources/資料/空" "$sources/大量"
printf 'abc' >"$sources/資料/予定.txt"
printf '12345' >"$sources/資料/表.xlsx"
head -c 150000 /dev/zero >"$sources/資料/写真/海.jpg"
head -c 2500000 /dev/zero >"$sources/資料/写真/山.jpg"
i=0
while [ "$i" -lt 800 ]; do
  mkdir -p "$sources/大量/フォルダ$i"
  j=0
  while [ "$j" -lt 60 ]; do : >"$sources/大量/フォルダ$i/file$j.dat"; j=$((j + 1)); done
  i=$((i + 1))
done
printf 'Q:\\BK\nQ:\\BK\n*\n*\n*\n1\n' | iconv -f UTF-8 -t CP932 >"$E2E_DIST/BkList/ToDrive.txt"

e2e_start backup.exe
window=$(e2e_wait_window backup.exe 30)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# The home screen's "ファイル、フォルダーの登録" button (29u, 22.3u, 30u wide at u = 7); the
# windows have no frame on a display without a window manager.
e2e_click $((X + 29 * 7 + 100)) $((Y + 156 + 10))
sleep 2
[ -n "${BK_SHOT_DEBUG:-}" ] && import -display "$DISPLAY" -window root /tmp/reg_after_click.png
window=$(e2e_wait_window backup.exe 30)
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X; top=$Y; width=$WIDTH; height=$HEIGHT
cleft=$X; ctop=$Y; cheight=$HEIGHT

drop_on_zone $((35 * 7)) "$sources/資料"
sleep 3
xdotool mousemove $((cleft + 300)) $((ctop + 200))
sleep 1
shot registration-list

# The scan is over in a few seconds: the screen is taken again and again, and the first shot
# that shows the abort label (white behind " 登録中断 " at 3u, u) is kept.
drop_on_zone $((62 * 7)) "$sources/大量"
k=0
while [ "$k" -lt 40 ]; do
  import -display "$DISPLAY" -window root "$E2E_TMP/scan$k.png"
  k=$((k + 1))
done
k=0
while [ "$k" -lt 40 ]; do
  pixel=$(convert "$E2E_TMP/scan$k.png" -format "%[pixel:p{$((cleft + 3 * 7)),$((ctop + 7))}]" info:)
  case "$pixel" in
    white | "srgb(255,255,255)")
      convert "$E2E_TMP/scan$k.png" -crop "${width}x${height}+${left}+${top}" +repage \
        "$out/registration-progress.png"
      echo "took $out/registration-progress.png"
      break ;;
  esac
  k=$((k + 1))
done
n=0
while [ ! -f "$E2E_DIST/BkList/QBK5.ini" ] && [ "$n" -lt 600 ]; do sleep 0.1; n=$((n + 1)); done
sleep 2

drop_on_zone $((7 * 7)) "$sources/資料/予定.txt"
e2e_run "$ui" dialog wait 30 >/dev/null || e2e_fail "no closing message"
sleep 0.5
shot registration-closing-message
e2e_run "$ui" dialog close 10 >/dev/null || true
xdotool key --window "$window" alt+F4
e2e_wait || true
