#!/bin/sh
# endrun.exe from a fresh dist/ when BkList\err.txt cannot be written or deleted:
#  - with no earlier report nothing is at risk: the backup, the countdown and the power-off
#    request go on as usual, and the stale copy never comes back as a report;
#  - with an earlier report whose copy cannot be kept (a folder in the copy's place, or a
#    read-only copy that is not replaced) endrun says so in the plain mode with one button and
#    ends: no backup, no countdown, no power-off request, the report as it was;
#  - with a destination table that cannot be read it backs up nothing and reports the table.
. "$(dirname "$0")/e2e_common.sh"
. "$(dirname "$0")/endrun_common.sh"

request='InitiateSystemShutdownExA'

# prepare: fresh drives, one registered file for the power-off destination Q:\BK, no report,
# no err.txt.
prepare() {
  src=$(e2e_fresh_drive P)
  dest=$(e2e_fresh_drive Q)
  mkdir -p "$src/docs"
  printf 'alpha' >"$src/docs/a.txt"
  chmod -R u+w "$bk"
  rm -rf "$bk"/*.ini "$bk/err.txt" "$report"
  printf '*\nQ:\\BK\n*\nQ:\\BK\n*\n*\n1\n' >"$bk/ToDrive.txt"
  printf '07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n' >"$bk/SizePos.txt"
  printf '2P:\\docs\ta.txt\t10000000000005\n' >"$bk/QBK1.ini"
}

# err.txt as a folder that is not empty: it can be neither deleted nor replaced by a file.
blocking_copy_folder() {
  mkdir -p "$bk/err.txt"
  printf 'stale' >"$bk/err.txt/old"
}

# 1. No earlier report, err.txt cannot be deleted: the run goes on to the power-off request.
prepare
blocking_copy_folder
e2e_start endrun.exe
e2e_run "$ui" overlay wait 40 || e2e_fail "no countdown: endrun stopped although no report was at risk"
e2e_wait || e2e_fail "endrun.exe ended with status $?"
[ "$(requests)" = 1 ] || e2e_fail "power-off requested $(requests) times, expected once"
[ "$(cat "$dest/BK/docs/a.txt" 2>/dev/null)" = alpha ] || e2e_fail "a.txt not backed up"
[ ! -e "$report" ] || e2e_fail "a run without errors left a report: $(iconv -f CP932 -t UTF-8 "$report")"
[ "$(cat "$bk/err.txt/old")" = stale ] || e2e_fail "the stale err.txt folder was changed"

# 2. An earlier report whose copy cannot be kept, answered "いいえ": a plain message with one
#    button, then the end.
stops_with_message() {
  to_sjis "$earlier" >"$E2E_TMP/earlier"
  cp "$E2E_TMP/earlier" "$report"
  state() { (cd "$E2E_TMP" && find dist "$dest" -type f ! -name '*.exe' ! -name '*.log' -exec md5sum {} + | LC_ALL=C sort); }
  before=$(state)
  e2e_start endrun.exe
  e2e_run "$ui" dialog no 20 >/dev/null || e2e_fail "$1: no question about the earlier report"
  sleep 1
  # The message replaces the question after a moment under Wine: the picture waits for it.
  if [ -n "${2:-}" ]; then
    sleep 4
    shot=$(e2e_screenshot "$2")
  fi
  buttons=$(e2e_run "$ui" dialog close 20) || e2e_fail "$1: no message after the answer"
  # The helper prints the captions as the dialog holds them, in code page 932.
  buttons=$(printf '%s\n' "$buttons" | tr -d '\r' | iconv -f CP932 -t UTF-8 | grep '^button ' |
    cut -d' ' -f2 | tr '\n' ' ')
  [ "$buttons" = "了解 " ] || e2e_fail "$1: the message is not in the plain mode (buttons: $buttons)"
  e2e_wait || e2e_fail "$1: endrun.exe ended with status $?"
  [ "$(requests)" = 0 ] || e2e_fail "$1: power-off requested after the stop"
  [ ! -e "$dest/BK" ] || e2e_fail "$1: backed up although it stopped"
  cmp -s "$report" "$E2E_TMP/earlier" || e2e_fail "$1: the earlier report changed"
  [ "$(state)" = "$before" ] || e2e_fail "$1: files changed"
}

prepare
blocking_copy_folder
stops_with_message "err.txt is a folder" endrun-stop
[ "$(cat "$bk/err.txt/old")" = stale ] || e2e_fail "the err.txt folder was changed"

# A read-only copy (the attribute Wine reads from the missing write permission) is not
# replaced.
prepare
printf 'older copy\n' >"$bk/err.txt"
chmod a-w "$bk/err.txt"
stops_with_message "err.txt is read-only"
[ "$(cat "$bk/err.txt")" = "older copy" ] || e2e_fail "the read-only err.txt was changed"
chmod u+w "$bk/err.txt"

# 3. A destination table that exists but cannot be read (a folder of its name): no backup,
#    one (PGM) line naming the table, the table left as it was, and the run ends as usual with
#    the countdown and the power-off request.
prepare
rm -f "$bk/ToDrive.txt"
mkdir -p "$bk/ToDrive.txt"
printf 'kept' >"$bk/ToDrive.txt/inside"
e2e_start endrun.exe
e2e_run "$ui" overlay wait 40 || e2e_fail "no countdown after a run with an unreadable table"
e2e_wait || e2e_fail "endrun.exe ended with status $?"
[ "$(requests)" = 1 ] || e2e_fail "power-off requested $(requests) times, expected once"
[ ! -e "$dest/BK" ] || e2e_fail "backed up without a readable table"
to_sjis "発生日付[$(date +%Y/%m/%d)]\n(PGM)バックアップ先の登録を読み込めないため、バックアップしません。アクセスが拒否されました。BkList\\ToDrive.txt\n" >"$E2E_TMP/want"
cmp -s "$report" "$E2E_TMP/want" || e2e_fail "report: $(iconv -f CP932 -t UTF-8 "$report" 2>&1)"
[ "$(cat "$bk/ToDrive.txt/inside")" = kept ] || e2e_fail "the table's place was changed"
rm -rf "$bk/ToDrive.txt"

echo "endrun: goes on past a stale copy it cannot delete; stops with a plain message ($shot) when the earlier report cannot be kept"
