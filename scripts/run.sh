#!/bin/sh
# The main command: installs what is missing, builds the Windows programs into dist/, prepares
# Wine, then starts dist/backup.exe. Where the machine has a display (DISPLAY set and
# answering) the program opens there for the user; otherwise it runs on the Xvfb display and
# the demo drives it as a user would (scripts/demo-backup.sh), followed by the power-off
# runner's demo (scripts/demo.sh). Screenshots and logs go to build/demo/.
# The Wine world (Xvfb, the prefix's wineserver, the tmpfs drives) ends with the command, also
# when it fails or is interrupted.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
build=build/windows

end_wine_world() {
  if [ -d "$build/wine-prefix" ] || [ -f "$build/xvfb.pid" ]; then
    sh scripts/wine-env.sh --down "$build" || echo "run.sh: the Wine world did not end cleanly"
  fi
}
trap end_wine_world EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The programs and dist/ only; the Windows tests are built by the test command.
build_windows() {
  cmake --preset windows >/dev/null
  cmake --build "$build" -j"$jobs" --target dist
}

# The user's own display, when DISPLAY names one that answers.
user_display() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1
}

# backup.exe on the user's display, in the build's prefix, from dist/ as its folder.
open_for_user() {
  echo
  echo "Starting dist/backup.exe on the display $DISPLAY; close its window to end."
  (
    cd dist
    export WINEPREFIX="$root/$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
    exec wine backup.exe </dev/null
  )
}

sh scripts/deps.sh
build_windows
echo
echo "dist/ holds:"
(cd dist && find . -type f | sort | sed 's|^\./|  |')
sh scripts/wine-env.sh "$build"

if [ -f dist/backup.exe ] && user_display; then
  open_for_user
  exit 0
fi
if [ -f dist/backup.exe ]; then
  sh scripts/demo-backup.sh "$build"
else
  echo
  echo "dist/ has no backup.exe yet: only the power-off runner's demo follows."
fi

# --- power-off runner demo (scripts/demo.sh): endrun.exe on a prepared data folder ---------
sh scripts/demo.sh "$build"
