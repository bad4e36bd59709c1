#!/bin/sh
# Installs the tools the builds and tests need on Debian 12; on a second run it installs nothing.
set -eu

# wine64 alone is enough: the programs are 64-bit, so no i386 architecture is added.
# libx11-dev: the end-to-end tests' drag-and-drop source (tests/e2e/xdnd_drop.cpp) is a small
# native Xlib program.
packages="cmake make g++ googletest libgtest-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  wine wine64 xvfb xauth x11-utils xdotool imagemagick libx11-dev
  locales fonts-ipafont-gothic clang libclang-rt-14-dev rsync"

as_root() {
  if [ "$(id -u)" = 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "deps.sh: root rights needed for: $*" >&2
    return 1
  fi
}

missing=
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing="$missing $p"
done

if [ -n "$missing" ]; then
  echo "deps.sh: installing$missing"
  as_root apt-get update -q
  # shellcheck disable=SC2086
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing </dev/null
else
  echo "deps.sh: all packages present"
fi

# Without a generated ja_JP.UTF-8 locale Wine silently runs with code page 1252 instead of 932.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\{0,1\}8'; then
  echo "deps.sh: generating the ja_JP.UTF-8 locale"
  as_root sh -c '
    if grep -q "^# *ja_JP.UTF-8 UTF-8" /etc/locale.gen; then
      sed -i "s/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/" /etc/locale.gen
    elif ! grep -q "^ja_JP.UTF-8 UTF-8" /etc/locale.gen; then
      echo "ja_JP.UTF-8 UTF-8" >> /etc/locale.gen
    fi
    locale-gen'
fi
