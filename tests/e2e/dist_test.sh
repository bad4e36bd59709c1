#!/bin/sh
# dist/ as shipped: every built program unchanged, and BkList holding exactly its initial files,
# which Windows programs see under their Shift-JIS names.
. "$(dirname "$0")/e2e_common.sh"

bk="$E2E_DIST/BkList"
template='ANIS_LF形式で保存するための原本.txt'

e2e_expect_bytes "$bk/ToDrive.txt" '*\n*\n*\n*\n1\n'
e2e_expect_bytes "$bk/SizePos.txt" '07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n'
e2e_expect_bytes "$bk/$template" ''
found=$(ls -A "$bk" | LC_ALL=C sort | tr '\n' '|')
expected=$(printf '%s\n' "$template" SizePos.txt ToDrive.txt | LC_ALL=C sort | tr '\n' '|')
[ "$found" = "$expected" ] || e2e_fail "BkList holds [$found], expected [$expected]"

shipped=0
for exe in "$E2E_BUILD"/programs/*.exe; do
  [ -e "$exe" ] || continue
  cmp -s "$exe" "$E2E_DIST/$(basename "$exe")" || e2e_fail "dist/ lacks the built $(basename "$exe")"
  shipped=$((shipped + 1))
done
for exe in "$E2E_DIST"/*.exe; do
  [ -e "$exe" ] || continue
  [ -e "$E2E_BUILD/programs/$(basename "$exe")" ] || e2e_fail "dist/ holds a stale $(basename "$exe")"
done

# Under Wine (code page 932) the programs find the files by their Shift-JIS names.
listing=$(e2e_run cmd /c dir /b 'BkList\*.txt' | tr -d '\r' | LC_ALL=C sort | tr '\n' '|')
expected_sjis=$(printf '%s\n' "$template" SizePos.txt ToDrive.txt | iconv -f UTF-8 -t CP932 |
  LC_ALL=C sort | tr '\n' '|')
[ "$listing" = "$expected_sjis" ] ||
  e2e_fail "Wine lists BkList as [$(printf '%s' "$listing" | od -An -tx1)]"

echo "dist/: $shipped programs, BkList as shipped"
