# Sourced by end-to-end tests after e2e_common.sh: the program's windows found by their
# titles through the X server (xdotool), and clicks and Alt+F4 into them, as a user gives them.

# window_named NAME [SECONDS]: the X id of the visible window titled exactly NAME.
window_named() {
  limit=$(( ${2:-20} * 10 ))
  n=0
  while [ "$n" -lt "$limit" ]; do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
      echo "$id"
      return 0
    done
    sleep 0.1
    n=$((n + 1))
  done
  e2e_fail "no window \"$1\" after ${2:-20} s"
}

# new_window NAME OLD_ID: the window titled NAME once it is another than OLD_ID (a rebuilt
# screen).
new_window() {
  n=0
  while [ "$n" -lt 300 ]; do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
      [ "$id" != "$2" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
    n=$((n + 1))
  done
  e2e_fail "the window \"$1\" was not rebuilt"
}

# click WINDOW X Y: a click at a client point (without a window manager the X window is the
# client area).
click() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3))
  sleep 0.3
  xdotool click 1
  sleep 0.3
}

# close WINDOW: Alt+F4 into the window, as the keyboard closes it.
close() {
  click "$1" 5 5
  xdotool key alt+F4
}
