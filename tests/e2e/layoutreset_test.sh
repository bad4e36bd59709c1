#!/bin/sh
# layoutreset.exe from a fresh dist/: the layout settings file gets its 51 default bytes,
# whatever it held; nothing else changes; without BkList it ends quietly.
. "$(dirname "$0")/e2e_common.sh"

bk="$E2E_DIST/BkList"
defaults='07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n'
printf '2P:\\docs\ta.txt\t10000000000005\n' >"$bk/EBK1.ini"

others() {
  (cd "$E2E_DIST" && find . -type f ! -name SizePos.txt -exec md5sum {} + | LC_ALL=C sort)
}

for before in '12\n00010\n00020\n00030\n00040\n00050\n00060\n00070\n00080' 'garbage' ''; do
  printf "$before" >"$bk/SizePos.txt"
  others_before=$(others)
  e2e_run layoutreset.exe || e2e_fail "layoutreset.exe ended with status $?"
  e2e_expect_bytes "$bk/SizePos.txt" "$defaults"
  [ "$(others)" = "$others_before" ] || e2e_fail "other files changed"
done

rm -f "$bk/SizePos.txt"
e2e_run layoutreset.exe || e2e_fail "layoutreset.exe ended with status $? without SizePos.txt"
e2e_expect_bytes "$bk/SizePos.txt" "$defaults"

rm -rf "$bk"
e2e_run layoutreset.exe || e2e_fail "layoutreset.exe ended with status $? without BkList"
[ ! -e "$bk" ] || e2e_fail "BkList was created"

echo "layoutreset: 51 default bytes written"
