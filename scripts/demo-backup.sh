#!/bin/sh
# The main program's demonstration, called by scripts/run.sh on the Xvfb display:
#   sh scripts/demo-backup.sh BUILD_DIR
# Copies dist/ to build/demo/backup, starts backup.exe there under Wine and drives it from
# outside as a user would, saving a screenshot of each screen in build/demo/ and saying what
# it did.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "$1" && pwd)
. "$build/wine-env.txt"
export BK_WINE_BUILD="$build" BK_DISPLAY
export DISPLAY=":$BK_DISPLAY"
wine_run="$root/cmake/wine-run.sh"
demo="$root/build/demo"
app="$demo/backup"

rm -rf "$app"
mkdir -p "$demo"
cp -R dist "$app"
rm -f "$app"/endrun.exe "$app"/initialize.exe "$app"/layoutreset.exe

say() { echo "  $*"; }
shot() {
  import -display "$DISPLAY" -window root "$demo/$1.png"
  say "screenshot: build/demo/$1.png"
}

# Waits up to 30 s for a visible window of backup.exe; prints its X id.
wait_window() {
  n=0
  while [ "$n" -lt 300 ]; do
    id=$(xdotool search --onlyvisible --classname backup.exe 2>/dev/null | head -n 1 || true)
    [ -z "$id" ] || { echo "$id"; return 0; }
    sleep 0.1
    n=$((n + 1))
  done
  return 1
}

echo
echo "Demo: backup.exe, the main program (display :$BK_DISPLAY)"
log="$demo/backup.log"
(cd "$app" && exec timeout 120 sh "$wine_run" backup.exe) </dev/null >"$log" 2>&1 &
pid=$!
if window=$(wait_window); then
  sleep 1
  say "home screen: $(xdotool getwindowname "$window")"
  shot home
  xdotool key --window "$window" alt+F4
else
  say "no window of backup.exe appeared (see $log)"
fi
status=0
wait "$pid" || status=$?
say "backup.exe ended with status $status"
say "destination table written: $(od -An -c "$app/BkList/ToDrive.txt" | tr -s ' ' | head -n 2)"
