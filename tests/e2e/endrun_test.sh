#!/bin/sh
# endrun.exe from a fresh dist/: backs up its power-off destinations (X: does not answer and
# gets the "(PGM)" line), keeps an earlier error report in both answers of its question,
# writes the layout settings, shows the countdown and requests the power-off once, unless a
# left click cancels. " 中断 " during the first of two destinations ends the backup there, and
# the progress window's place is stored and used by the next run (brought onto the screen when
# it is off it).
. "$(dirname "$0")/e2e_common.sh"
. "$(dirname "$0")/endrun_common.sh"

# machine none, message none, time-out 0, applications forced closed, no reboot, reason.
request='InitiateSystemShutdownExA (null) (null) 0 1 0 0x10000'
today=$(date +%Y/%m/%d)
pgm='(PGM)バックアップ先ドライブ X:\\ が認識できません（USBメモリーが接触不良、外付けHDDの電源が入っていない等々）\n'

# prepare POWER_OFF_LINES: fresh drives, two registered files for every power-off destination.
prepare() {
  src=$(e2e_fresh_drive P)
  dest=$(e2e_fresh_drive Q)
  mkdir -p "$src/docs"
  printf 'alpha' >"$src/docs/a.txt"
  printf 'beta!!' >"$src/docs/b.txt"
  rm -f "$bk"/*.ini "$bk/err.txt" "$report"
  printf '*\nQ:\\BK\n*\n%b*\n*\n1\n' "$1" >"$bk/ToDrive.txt"
  printf '07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n' >"$bk/SizePos.txt"
  for letter in X Q; do
    printf '2P:\\docs\ta.txt\t10000000000005\n2P:\\docs\tb.txt\t10000000000006\n' >"$bk/${letter}BK1.ini"
  done
}

expect_backed_up() {
  [ "$(cat "$dest/BK/docs/a.txt" 2>/dev/null)" = alpha ] || e2e_fail "a.txt not backed up"
  [ "$(cat "$dest/BK/docs/b.txt" 2>/dev/null)" = 'beta!!' ] || e2e_fail "b.txt not backed up"
}

expect_layout_written() {
  # Nine values, values 1 to 7 as read, 8 and 9 the progress window's position, no final LF.
  [ "$(tail -c 1 "$bk/SizePos.txt" | od -An -c | tr -d ' ')" != '\n' ] ||
    e2e_fail "SizePos.txt ends with a line feed"
  head -n 7 "$bk/SizePos.txt" | tr '\n' ' ' | grep -qx '07 77777 77777 77777 77777 77777 77777 ' ||
    e2e_fail "values 1 to 7 changed: $(tr '\n' ' ' <"$bk/SizePos.txt")"
  tail -n 2 "$bk/SizePos.txt" | tr '\n' ' ' | grep -Eqx '[0-9]{5} [0-9]{5}' ||
    e2e_fail "values 8 and 9 missing: $(tr '\n' ' ' <"$bk/SizePos.txt")"
  [ "$(sed -n 8p "$bk/SizePos.txt")" != 77777 ] || e2e_fail "progress position not stored"
}

# 1. No earlier report, nobody clicks: backup, report with the (PGM) line, countdown, one
#    power-off request with the fixed arguments.
prepare 'X:\\BK\nQ:\\BK\n'
e2e_start endrun.exe
e2e_run "$ui" overlay wait 40 || e2e_fail "no countdown overlay"
sleep 1
shot=$(e2e_screenshot countdown)
e2e_wait || e2e_fail "endrun.exe ended with status $?"
[ "$(requests)" = 1 ] || e2e_fail "power-off requested $(requests) times, expected once: $(cat "$log")"
expect_backed_up
to_sjis "発生日付[$today]\n$pgm" >"$E2E_TMP/want"
cmp -s "$report" "$E2E_TMP/want" || e2e_fail "report: $(iconv -f CP932 -t UTF-8 "$report")"
[ ! -e "$bk/err.txt" ] || e2e_fail "err.txt left behind"
expect_layout_written

# 2. Earlier report, "いいえ", a run with errors, then a left click: the report is the new
#    lines followed by the earlier report; the click stops the shutdown.
#    The question leaves the pointer where it was.
prepare 'X:\\BK\nQ:\\BK\n'
to_sjis "$earlier" >"$report"
xdotool mousemove 37 41
e2e_start endrun.exe
e2e_run "$ui" dialog wait 20 >/dev/null || e2e_fail "no question about the earlier report"
pointer=$(xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/')
[ "$pointer" = "37 41" ] || e2e_fail "the question moved the pointer from 37 41 to $pointer"
e2e_run "$ui" dialog no 5 || e2e_fail "the question went away"
e2e_run "$ui" overlay click 40 || e2e_fail "no countdown overlay to click"
clicked=$(date +%s)
e2e_wait || e2e_fail "endrun.exe ended with status $? after the click"
[ $(( $(date +%s) - clicked )) -le 4 ] || e2e_fail "the click did not end the countdown at once"
[ "$(requests)" = 0 ] || e2e_fail "power-off requested despite the click"
expect_backed_up
to_sjis "発生日付[$today]\n$pgm$earlier" >"$E2E_TMP/want"
cmp -s "$report" "$E2E_TMP/want" || e2e_fail "report: $(iconv -f CP932 -t UTF-8 "$report")"
to_sjis "$earlier" | cmp -s - "$bk/err.txt" || e2e_fail "err.txt is not the earlier report"

# 3. Earlier report, "いいえ", a run without errors: the report comes back byte for byte.
prepare 'Q:\\BK\n'
to_sjis "$earlier" >"$report"
e2e_start endrun.exe
e2e_run "$ui" dialog no 20 || e2e_fail "no question about the earlier report"
e2e_run "$ui" overlay click 40 || e2e_fail "no countdown overlay to click"
e2e_wait || e2e_fail "endrun.exe ended with status $?"
expect_backed_up
to_sjis "$earlier" | cmp -s - "$report" || e2e_fail "the earlier report did not come back"
to_sjis "$earlier" | cmp -s - "$bk/err.txt" || e2e_fail "err.txt is not the earlier report"

# 4. Earlier report, "はい": nothing changes, no countdown, no power-off.
prepare 'X:\\BK\nQ:\\BK\n'
to_sjis "$earlier" >"$report"
state() { (cd "$E2E_TMP" && find dist "$dest" -type f ! -name '*.exe' -exec md5sum {} + | LC_ALL=C sort); }
before=$(state)
e2e_start endrun.exe
e2e_run "$ui" dialog yes 20 || e2e_fail "no question about the earlier report"
e2e_wait || e2e_fail "endrun.exe ended with status $? after yes"
[ "$(state)" = "$before" ] || e2e_fail "files changed after yes"
[ "$(requests)" = 0 ] || e2e_fail "power-off requested after yes"

# 5. Two destinations, the first copying a large file, " 中断 " pressed during that copy: the
#    copy stops and is reported, the second destination is not backed up, and the countdown
#    still comes. The window opens at its default place, which is stored; a stored place is
#    used by the next run and stored again as it was.
prepare_big_copy() {
  src=$(e2e_fresh_drive P)
  dest=$(e2e_fresh_drive Q)
  second=$(e2e_fresh_drive R)
  mkdir -p "$src/big"
  # Sparse: nothing to read, but the copy writes for many seconds unless it is stopped.
  truncate -s 16G "$src/big/huge.bin"
  printf 'small' >"$src/big/s.txt"
  rm -f "$bk"/*.ini "$bk/err.txt" "$report"
  printf '*\n*\nQ:\\BK\nR:\\BK\n*\n*\n1\n' >"$bk/ToDrive.txt"
  printf '07\n77777\n77777\n77777\n77777\n77777\n77777\n%s\n%s\n' "$1" "$2" >"$bk/SizePos.txt"
  printf '2P:\\big\thuge.bin\t10017179869184\n' >"$bk/QBK1.ini"
  printf '2P:\\big\ts.txt\t10000000000005\n' >"$bk/RBK1.ini"
}

# abort_big_copy: presses " 中断 " once the window is up; sets $place to its "X Y" and $size
# to its outer "WIDTH HEIGHT".
abort_big_copy() {
  rect=$(e2e_run "$ui" progress abort 30) || e2e_fail "no progress window to abort"
  set -- $(printf '%s' "$rect" | tr -d '\r')
  place="$1 $2"
  size="$3 $4"
  e2e_run "$ui" overlay click 60 || e2e_fail "no countdown after the abort"
  e2e_wait || e2e_fail "endrun.exe ended with status $? after the abort"
  [ ! -e "$second/BK" ] || e2e_fail "the second destination was backed up after the abort"
  [ ! -e "$dest/BK/big/huge.bin" ] || e2e_fail "the stopped copy left huge.bin behind"
  iconv -f CP932 -t UTF-8 "$report" | grep -q '^(SYS).* > Q:\\BK\\big\\huge.bin$' ||
    e2e_fail "the stopped copy is not reported: $(iconv -f CP932 -t UTF-8 "$report")"
  stored=$(awk 'NR == 8 { x = $1 + 0 } NR == 9 { print x, $1 + 0 }' "$bk/SizePos.txt")
  [ "$stored" = "$place" ] || e2e_fail "stored place '$stored' is not the window's '$place'"
}

prepare_big_copy 77777 77777
e2e_start endrun.exe
title=$(e2e_wait_window endrun.exe 30 | xargs xdotool getwindowname)
label=$(cat "$dest/.windows-label")
[ "$title" = "バックアップ先 Q:\\BK 【$label】" ] || e2e_fail "progress window title: $title"
abort_big_copy
# Without a stored place: centred on the work area (the whole screen without a window manager),
# its bottom edge at nine tenths of the work area's height.
set -- $(xdpyinfo -display "$DISPLAY" | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p') $size
[ "$place" = "$(( $1 / 2 - $3 / 2 )) $(( $2 - $2 / 10 - $4 ))" ] ||
  e2e_fail "window of $3 x $4 at $place on a $1 x $2 screen, not at its default place"

prepare_big_copy 00100 00200
e2e_start endrun.exe
abort_big_copy
[ "$place" = "100 200" ] || e2e_fail "window at $place, not at the stored 100 200"

# A stored place off every screen (a damaged file, a screen changed since) is brought back onto
# the work area, so the window and its button can be reached; that place is stored.
prepare_big_copy 99999 -5000
e2e_start endrun.exe
abort_big_copy
set -- $place
[ "$1" -ge 0 ] && [ "$1" -lt 1920 ] && [ "$2" -ge 0 ] && [ "$2" -lt 1080 ] ||
  e2e_fail "window at $place, off the screen"

echo "endrun: backed up, report carried over, countdown in $shot, one power-off request"
