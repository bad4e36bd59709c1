#!/bin/sh
# initialize.exe from a fresh dist/: "はい" deletes every list file of BkList and empties the
# destination table, and so does the hidden key sequence; "いいえ" and the close mark change
# nothing; nothing outside BkList changes. The question is sized by the stored font unit.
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

# ask ANSWER: runs initialize.exe and answers its question with ANSWER (yes, no, close,
# hidden); what the helper saw of the dialog goes to $seen.
seen="$E2E_TMP/seen.txt"
ask() {
  e2e_start initialize.exe
  status=0
  e2e_run "$ui" dialog "$1" 20 >"$seen.raw" || status=$?
  e2e_wait || e2e_fail "initialize.exe did not end by itself after '$1' (status $?)"
  [ "$status" = 0 ] || e2e_fail "no question dialog appeared (helper status $status)"
  tr -d '\r' <"$seen.raw" | iconv -f CP932 -t UTF-8 >"$seen"
}

# expect_geometry UNIT DIALOG YES NO: the size of the last dialog and its buttons' boxes.
expect_geometry() {
  expected=$(printf 'dialog %s\nbutton はい %s\nbutton いいえ %s\n' "$2" "$3" "$4")
  [ "$(cat "$seen")" = "$expected" ] ||
    e2e_fail "font unit $1: the dialog showed [$(cat "$seen")], expected [$expected]"
}

# The question has four lines, the widest 69 bytes with its LF.
populate
for answer in no close; do
  before=$(state)
  ask "$answer"
  [ "$(state)" = "$before" ] || e2e_fail "answer '$answer' changed files"
  expect_geometry 12 '864 213' '304 157 103 36' '444 157 103 36'
done

# expect_reset: after a confirmed reset only the non-list files are left, as they were.
expect_reset() {
  found=$(ls -A "$bk" | LC_ALL=C sort | tr '\n' '|')
  expected=$(printf '%s\n' "$template" SizePos.txt ToDrive.txt err.txt memo.inix | LC_ALL=C sort | tr '\n' '|')
  [ "$found" = "$expected" ] || e2e_fail "$1: BkList holds [$found], expected [$expected]"
  e2e_expect_bytes "$bk/ToDrive.txt" '*\n*\n*\n*\n1\n'
  e2e_expect_bytes "$bk/SizePos.txt" '12\n00010\n00020\n00030\n00040\n00050\n00060\n00070\n00080'
  e2e_expect_bytes "$bk/err.txt" 'earlier\n'
  e2e_expect_bytes "$bk/memo.inix" 'keep'
  [ "$(state | grep -v ' dist/BkList/')" = "$before_outside" ] || e2e_fail "$1: files outside BkList changed"
}

before_outside=$(state | grep -v ' dist/BkList/')
ask yes
expect_reset yes

# The hidden key sequence, typed on the keypad, counts as "はい".
populate
ask hidden
expect_reset 'hidden sequence'

# Without the layout settings file the question uses font unit 7 and the file is not created.
rm "$bk/SizePos.txt"
ask no
expect_geometry 7 '504 124' '177 91 60 21' '259 91 60 21'
[ ! -e "$bk/SizePos.txt" ] || e2e_fail "SizePos.txt was created"

# Without BkList the tool neither crashes nor creates anything.
rm -rf "$bk"
ask yes
[ ! -e "$bk" ] || e2e_fail "BkList was created"

echo "initialize: no/close keep everything, yes leaves $found"
