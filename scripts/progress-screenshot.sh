#!/bin/sh
# Takes docs/screenshots/progress.png during a real run: endrun.exe of dist/ backs up a mirrored
# folder of 3000 small files from P: to R: under Wine on the Xvfb display; once the progress
# window shows its counts, the screen is cropped to the window. The countdown that follows is
# cancelled with a click.
#   sh scripts/progress-screenshot.sh BUILD_DIR [OUT.png]
# Without a window manager nobody draws a title bar, so for this run Wine draws the frame
# itself (X11 Driver "Decorated" = "N" in the prefix, removed again at the end): run it while
# no tests use the prefix.
set -eu
cd "$(dirname "$0")/.."
. scripts/screenshot-common.sh
out=${2:-docs/screenshots/progress.png}
screenshot_env "$1"
src="$BK_DRIVE_P/写真の整理"
dest="$BK_DRIVE_R/バックアップ"
screenshot_work bk-progress-shot

screenshot_program
printf '*\nR:\\バックアップ\n*\nR:\\バックアップ\n*\n*\n1\n' | iconv -f UTF-8 -t CP932 \
  >"$work/app/BkList/ToDrive.txt"
# The folder-only line of a mirror with its subfolders: the run finds every file itself.
printf '2P:\\写真の整理\t\b\b\b\t30000000000000\n' | iconv -f UTF-8 -t CP932 \
  >"$work/app/BkList/Rバックアップ3.ini"

screenshot_frames
(cd "$work/app" && exec timeout 120 sh "$wine_run" endrun.exe) </dev/null >"$work/endrun.log" 2>&1 &
pid=$!
rect=$(timeout 60 sh "$wine_run" "$ui" progress wait 50 </dev/null | tr -d '\r') ||
  { echo "progress-screenshot: no progress window (see $work/endrun.log)" >&2; exit 1; }
set -- $rect
sleep 1.5
import -display "$DISPLAY" -window root "$work/screen.png"
convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage "$out"
timeout 100 sh "$wine_run" "$ui" overlay click 90 </dev/null >/dev/null 2>&1 || true
wait "$pid" || true
echo "progress-screenshot: $out (${3} x ${4} at ${1}, ${2})"
