#!/bin/sh
# Prepares a build tree's own Wine world: prefix, Japanese locale and fonts, test drives, Xvfb
# display and a warm persistent wineserver. Re-runnable.
#
#   sh scripts/wine-env.sh BUILD_DIR          set up (or bring up to date) and start
#   sh scripts/wine-env.sh --down BUILD_DIR   stop the wineserver, unmount the small drives and
#                                             stop the Xvfb that this script started
#
# Drives:  P: Q: R:  plain folders BUILD_DIR/wine-drives/{p,q,r}, labels BKP BKQ BKR
#          S: T:     BUILD_DIR/wine-drives/{s,t}, 8 MiB tmpfs when run as root (labels BKS BKT)
#          X:        never mapped (a drive that does not answer)
# The facts are written to BUILD_DIR/wine-env.txt (shell syntax) for tests to read.
set -eu

down=0
if [ "${1:-}" = "--down" ]; then
  down=1
  shift
fi
if [ $# -ne 1 ]; then
  echo "usage: sh scripts/wine-env.sh [--down] BUILD_DIR" >&2
  exit 2
fi
mkdir -p "$1"
build=$(cd "$1" && pwd)

display_number=${BK_DISPLAY:-77}
drives="$build/wine-drives"
log="$build/wine-env.log"
# The Xvfb this script started (not one that was already there): "PID DISPLAY".
xvfb_pid_file="$build/xvfb.pid"
small_size=8m

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export DISPLAY=":$display_number"
# No Mono or Gecko installer dialogs: they would wait forever on a display nobody looks at.
export WINEDLLOVERRIDES="mscoree,mshtml="

say() { echo "wine-env: $*"; }

# Every Wine process can leave helpers (services, explorer) running; they must not inherit the
# caller's stdout, or a piped caller never sees end of file.
quiet() { "$@" </dev/null >>"$log" 2>&1; }

stop_server() {
  if [ -d "$WINEPREFIX" ]; then
    quiet wineserver -k || true
    quiet wineserver -w || true
  fi
}

# A drive still in use (a program that outlived the server) is detached lazily: it is gone from
# the tree at once, so the tree can be deleted, and freed when its last user ends.
unmount_small_drives() {
  for d in s t; do
    if mountpoint -q "$drives/$d" 2>/dev/null; then
      umount "$drives/$d" 2>/dev/null || umount -l "$drives/$d"
    fi
  done
}

# Stops the Xvfb recorded in the pid file, if that process is still that Xvfb.
stop_own_xvfb() {
  [ -f "$xvfb_pid_file" ] || return 0
  read -r pid shown <"$xvfb_pid_file" || true
  rm -f "$xvfb_pid_file"
  [ -n "${pid:-}" ] || return 0
  if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^Xvfb $shown "; then
    kill "$pid" 2>/dev/null || true
    n=0
    while [ -e "/proc/$pid" ] && [ "$n" -lt 50 ]; do
      sleep 0.1
      n=$((n + 1))
    done
    say "stopped Xvfb on $shown"
  fi
}

if [ "$down" = 1 ]; then
  stop_server
  unmount_small_drives
  stop_own_xvfb
  say "stopped the wineserver of $WINEPREFIX"
  exit 0
fi

: >"$log"

if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\{0,1\}8'; then
  echo "wine-env: the ja_JP.UTF-8 locale is missing (run scripts/deps.sh)" >&2
  exit 1
fi

# --- display -------------------------------------------------------------------------------
if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
  say "starting Xvfb on $DISPLAY"
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp </dev/null >"$build/xvfb.log" 2>&1 &
  echo "$! $DISPLAY" >"$xvfb_pid_file"
  tries=0
  until xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
      echo "wine-env: Xvfb did not come up on $DISPLAY (see $build/xvfb.log)" >&2
      exit 1
    fi
    sleep 0.1
  done
fi

# --- drive folders (Wine reads the links when its server starts, so stop it first) ---------
stop_server

small_kind=folder
mkdir -p "$drives/p" "$drives/q" "$drives/r" "$drives/s" "$drives/t"
if [ "$(id -u)" = 0 ]; then
  small_kind=tmpfs
  for d in s t; do
    if ! mountpoint -q "$drives/$d"; then
      if ! mount -t tmpfs -o size=$small_size tmpfs "$drives/$d" 2>>"$log"; then
        small_kind=folder
      fi
    fi
  done
fi
for d in p q r s t; do
  label="BK$(echo "$d" | tr a-z A-Z)"
  [ "$(cat "$drives/$d/.windows-label" 2>/dev/null || true)" = "$label" ] ||
    printf '%s\n' "$label" >"$drives/$d/.windows-label"
done

# --- prefix ----------------------------------------------------------------------------------
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "creating the Wine prefix $WINEPREFIX"
  quiet wineboot -i
  quiet wineserver -w
fi

dosdevices="$WINEPREFIX/dosdevices"
for d in p q r s t; do
  link="$dosdevices/$d:"
  if [ "$(readlink "$link" 2>/dev/null || true)" != "$drives/$d" ]; then
    rm -f "$link"
    ln -s "$drives/$d" "$link"
  fi
done
# X: must not answer: no link, no device link.
rm -f "$dosdevices/x:" "$dosdevices/x::"

settings_mark="$WINEPREFIX/.bk-settings-3"
if [ ! -f "$settings_mark" ]; then
  say "setting fonts and drive types"
  # IPAGothic (fonts-ipafont-gothic) answers to the names of the Japanese fixed-pitch face,
  # including "MS ゴシック" with a half-width MS, the face the message dialog asks for.
  for face in "MS Gothic" "ＭＳ ゴシック" "MS ゴシック"; do
    quiet wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d IPAGothic /f
  done
  for d in p q r s t; do
    quiet wine reg add 'HKLM\Software\Wine\Drives' /v "$d:" /t REG_SZ /d hd /f
  done
  quiet wine reg delete 'HKLM\Software\Wine\Drives' /v "x:" /f || true
  # A program that crashes ends at once with a backtrace on its error output instead of
  # waiting for a click in Wine's crash dialog on a display nobody looks at.
  quiet wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  quiet wineserver -w
  : >"$settings_mark"
fi

# --- persistent, warm server -----------------------------------------------------------------
# ctest stalls on a cold server; a persistent one makes each test start in a fraction of a second.
quiet wineserver -p || true
quiet wine cmd /c exit 0

# ANSI code page 932 or the whole suite is wrong: 鏡 must come back as the bytes 8B BE.
probe=$(wine cmd /c echo 鏡 </dev/null 2>>"$log" | od -An -tx1 | tr -d ' \n')
if [ "$probe" != "8bbe0d0a" ]; then
  echo "wine-env: Wine does not run with code page 932 (got bytes $probe)" >&2
  exit 1
fi

cat >"$build/wine-env.txt" <<EOT
# Written by scripts/wine-env.sh; shell syntax.
BK_WINEPREFIX='$WINEPREFIX'
BK_DISPLAY='$display_number'
BK_DRIVE_P='$drives/p'
BK_DRIVE_Q='$drives/q'
BK_DRIVE_R='$drives/r'
BK_DRIVE_S='$drives/s'
BK_DRIVE_T='$drives/t'
# tmpfs: S: and T: hold 8 MiB and can be filled; folder: they are ordinary folders.
BK_SMALL_DRIVES='$small_kind'
EOT
say "ready: prefix $WINEPREFIX, display $DISPLAY, drives P Q R S T ($small_kind) in $drives"
