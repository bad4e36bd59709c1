#!/bin/sh
# The power-off runner's demonstration, called by scripts/run.sh after the build:
#   sh scripts/demo.sh BUILD_DIR
# Prepares a data folder build/demo/endrun (BkList with a power-off destination R:\バックアップ on
# the build tree's drive R: and three registered files on P:), starts dist/endrun.exe there
# under Wine on the Xvfb display, saves a screenshot of the countdown and shows what it did.
# The countdown ends with the system's power-off request; Wine's request shuts nothing down.
set -eu
cd "$(dirname "$0")/.."
. scripts/wine-world.sh
wine_world "$1"
# Wine's shutdown stub reports its arguments on this channel.
export BK_WINEDEBUG=-all,fixme+advapi
demo="$root/build/demo"
app="$demo/endrun"
sjis() { printf "$1" | iconv -f UTF-8 -t CP932; }

cmake --build "$build" --target e2e_ui >/dev/null
ui="$build/e2e/e2e_ui.exe"

# The data folder: the shipped BkList, a destination table with one power-off destination and
# a registration list of three files (type 1) for it.
rm -rf "$app"
mkdir -p "$app"
cp -R dist/BkList "$app/BkList"
src="$BK_DRIVE_P/デモ資料"
dest="$BK_DRIVE_R/バックアップ"
rm -rf "$src" "$dest"
mkdir -p "$src"
printf '今日の報告\n' >"$src/報告書.txt"
printf 'a,b,c\n1,2,3\n' >"$src/表計算.csv"
printf 'memo\n' >"$src/memo.txt"
sjis '*\nR:\\バックアップ\n*\nR:\\バックアップ\n*\n*\n1\n' >"$app/BkList/ToDrive.txt"
for name in 報告書.txt 表計算.csv memo.txt; do
  size=$(wc -c <"$src/$name")
  sjis "2P:\\\\デモ資料\t$name\t1$(printf '%013d' "$size")\n"
done >"$app/BkList/Rバックアップ1.ini"

echo
echo "Demo: endrun.exe backs up R:\\バックアップ, then counts down (display :$BK_DISPLAY)"
log="$demo/endrun.log"
(cd "$app" && exec timeout 90 sh "$wine_run" "$root/dist/endrun.exe") </dev/null >"$log" 2>&1 &
pid=$!
if timeout 60 sh "$wine_run" "$ui" overlay wait 50 </dev/null >/dev/null 2>&1; then
  sleep 1
  import -display ":$BK_DISPLAY" -window root "$demo/countdown.png"
  echo "  countdown screenshot: build/demo/countdown.png"
else
  echo "  the countdown did not appear (see $log)"
fi
status=0
wait "$pid" || status=$?
echo "  endrun.exe ended with status $status"
echo "  backed-up files (drive R: is $BK_DRIVE_R):"
(cd "$BK_DRIVE_R" && find バックアップ -type f | sort | sed 's|^|    R:/|')
if [ -f "$app/　エラー報告.txt" ]; then
  echo "  error report: build/demo/endrun/　エラー報告.txt"
else
  echo "  no error report: the run had no errors"
fi
echo "  layout settings written: $(tr '\n' ' ' <"$app/BkList/SizePos.txt")"
if grep -q InitiateSystemShutdownExA "$log"; then
  echo "  power-off requested: $(grep -o 'InitiateSystemShutdownExA.*' "$log" | head -n 1)"
  echo "  (under Wine this request shuts nothing down)"
fi
