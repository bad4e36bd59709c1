#!/bin/sh
# initialize.exe from a fresh dist/: "はい" deletes every list file of BkList and empties the
# destination table; "いいえ" and the close mark change nothing; nothing outside BkList changes.
. "$(dirname "$0")/e2e_common.sh"

ui="$E2E_BUILD/e2e/e2e_ui.exe"
[ -f "$ui" ] || e2e_fail "missing helper $ui"
bk="$E2E_DIST/BkList"
template='ANIS_LF形式で保存するための原本.txt'
dest=$(e2e_fresh_drive Q)

# Registrations of E:\BK, F:\DATA and a linked F:\写, reports beside the programs, a backed-up
# file, and names that only a loose match would take.
populate() {
  for f in EBK1.ini EBK3.ini FDATA5.ini 'F写1.ini'; do
    printf '2P:\\docs\ta.txt\t10000000000005\n' >"$bk/$f"
  done
  printf 'E:\\BK\nE:\\BK\nF:\\DATA\nF:\\写\n*\nE:\\BK\n*\nE:\\BK > F:\\写\n*\n0\n' >"$bk/ToDrive.txt"
  printf '12\n00010\n00020\n00030\n00040\n00050\n00060\n00070\n00080' >"$bk/SizePos.txt"
  printf 'earlier\n' >"$bk/err.txt"
  printf 'keep' >"$bk/memo.inix"
  printf 'report\n' >"$E2E_DIST/　エラー報告.txt"
  printf 'duplicates\n' >"$E2E_DIST/　重複登録リスト.txt"
  mkdir -p "$dest/BK/docs"
  printf 'backed up' >"$dest/BK/docs/a.txt"
}

state() {
  (cd "$E2E_TMP" && find dist "$dest" -type f ! -name '*.exe' -exec md5sum {} + | LC_ALL=C sort)
}

# ask ANSWER: runs initialize.exe and answers its question with ANSWER (yes, no, close).
ask() {
  e2e_start initialize.exe
  status=0
  e2e_run "$ui" dialog "$1" 20 || status=$?
  e2e_wait || e2e_fail "initialize.exe did not end by itself after '$1' (status $?)"
  [ "$status" = 0 ] || e2e_fail "no question dialog appeared (helper status $status)"
}

populate
for answer in no close; do
  before=$(state)
  ask "$answer"
  [ "$(state)" = "$before" ] || e2e_fail "answer '$answer' changed files"
done

before_outside=$(state | grep -v ' dist/BkList/')
ask yes
found=$(ls -A "$bk" | LC_ALL=C sort | tr '\n' '|')
expected=$(printf '%s\n' "$template" SizePos.txt ToDrive.txt err.txt memo.inix | LC_ALL=C sort | tr '\n' '|')
[ "$found" = "$expected" ] || e2e_fail "BkList holds [$found], expected [$expected]"
e2e_expect_bytes "$bk/ToDrive.txt" '*\n*\n*\n*\n1\n'
e2e_expect_bytes "$bk/SizePos.txt" '12\n00010\n00020\n00030\n00040\n00050\n00060\n00070\n00080'
e2e_expect_bytes "$bk/err.txt" 'earlier\n'
e2e_expect_bytes "$bk/memo.inix" 'keep'
[ "$(state | grep -v ' dist/BkList/')" = "$before_outside" ] || e2e_fail "files outside BkList changed"

# Without BkList the tool neither crashes nor creates anything.
rm -rf "$bk"
ask yes
[ ! -e "$bk" ] || e2e_fail "BkList was created"

echo "initialize: no/close keep everything, yes leaves $found"
