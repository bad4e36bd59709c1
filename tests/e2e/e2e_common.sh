# Shared start of every end-to-end test. ctest runs a test as
#   sh tests/e2e/NAME_test.sh SOURCE_DIR BUILD_DIR
# and the test begins with
#   . "$(dirname "$0")/e2e_common.sh"
# It then has a fresh private copy of dist/ (programs and shipped BkList) in $E2E_DIST, the
# Wine environment of BUILD_DIR, and the helpers below. The copy is removed at exit
# (E2E_KEEP=1 keeps it).
set -eu

if [ $# -lt 2 ]; then
  echo "usage: sh $0 SOURCE_DIR BUILD_DIR" >&2
  exit 2
fi
E2E_SRC=$(cd "$1" && pwd)
E2E_BUILD=$(cd "$2" && pwd)
E2E_NAME=$(basename "$0" .sh)
E2E_WINE_RUN="$E2E_SRC/cmake/wine-run.sh"
E2E_TIMEOUT=${E2E_TIMEOUT:-60}
E2E_PID=

e2e_fail() {
  echo "FAIL ($E2E_NAME): $*" >&2
  exit 1
}

# Exit code 77 is reported by ctest as skipped.
e2e_skip() {
  echo "SKIP ($E2E_NAME): $*"
  exit 77
}

[ -f "$E2E_BUILD/wine-env.txt" ] ||
  e2e_fail "no Wine environment in $E2E_BUILD (run: sh scripts/wine-env.sh $E2E_BUILD)"
# BK_WINEPREFIX, BK_DISPLAY, BK_DRIVE_P .. BK_DRIVE_T, BK_SMALL_DRIVES
. "$E2E_BUILD/wine-env.txt"
export BK_WINE_BUILD="$E2E_BUILD" BK_DISPLAY
export DISPLAY=":$BK_DISPLAY"

# The dist/ this build tree assembled (the source tree's own unless BK_DIST_DIR moved it).
E2E_DIST_SOURCE="$E2E_SRC/dist"
[ -f "$E2E_BUILD/dist-dir.txt" ] && E2E_DIST_SOURCE=$(cat "$E2E_BUILD/dist-dir.txt")
[ -d "$E2E_DIST_SOURCE/BkList" ] || e2e_fail "no dist/ in $E2E_DIST_SOURCE (build the windows preset)"

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/bk-$E2E_NAME.XXXXXX")
E2E_DIST="$E2E_TMP/dist"
cp -R "$E2E_DIST_SOURCE" "$E2E_DIST"

e2e_cleanup() {
  if [ -n "$E2E_PID" ]; then
    kill "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
  fi
  if [ "${E2E_KEEP:-0}" = 1 ]; then
    echo "kept $E2E_TMP"
  else
    rm -rf "$E2E_TMP"
  fi
}
trap e2e_cleanup EXIT

# e2e_run PROGRAM [ARGS...]: runs a Windows program (e.g. initialize.exe, or cmd /c ...) under
# Wine with dist copy as current folder, as the programs expect; killed after $E2E_TIMEOUT
# seconds (status 124). Returns the program's exit status.
e2e_run() {
  (cd "$E2E_DIST" && timeout "$E2E_TIMEOUT" sh "$E2E_WINE_RUN" "$@" </dev/null)
}

# e2e_start PROGRAM [ARGS...]: as e2e_run, in the background; its pid is $E2E_PID and its output
# goes to $E2E_TMP/PROGRAM.log. e2e_wait waits for it and returns its status. The program may
# live as long as the test (ctest ends an end-to-end test after 300 s): $E2E_PROGRAM_TIMEOUT,
# 280 s.
e2e_start() {
  (cd "$E2E_DIST" && exec timeout "${E2E_PROGRAM_TIMEOUT:-280}" sh "$E2E_WINE_RUN" "$@") \
    </dev/null >"$E2E_TMP/$(basename "$1").log" 2>&1 &
  E2E_PID=$!
}
e2e_wait() {
  status=0
  wait "$E2E_PID" || status=$?
  E2E_PID=
  return "$status"
}

# e2e_wait_window PROGRAM [SECONDS]: waits until a visible window of PROGRAM (e.g. backup.exe)
# is on the display; prints its X window id.
e2e_wait_window() {
  limit=$(( ${2:-20} * 10 ))
  n=0
  while [ "$n" -lt "$limit" ]; do
    id=$(xdotool search --onlyvisible --classname "$1" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
    n=$((n + 1))
  done
  e2e_fail "no window of $1 after ${2:-20} s"
}

# e2e_until SECONDS COMMAND [ARGS...]: true as soon as COMMAND succeeds, tried every 0.2 s
# for at most SECONDS.
e2e_until() {
  limit=$(( $1 * 5 ))
  shift
  n=0
  until "$@"; do
    n=$((n + 1))
    [ "$n" -lt "$limit" ] || return 1
    sleep 0.2
  done
}

# e2e_click X Y: a left click at screen position X, Y.
e2e_click() {
  xdotool mousemove "$1" "$2" click 1
}

# e2e_screenshot NAME: saves the whole screen as BUILD_DIR/screenshots/NAME.png; prints the path.
e2e_screenshot() {
  mkdir -p "$E2E_BUILD/screenshots"
  import -display "$DISPLAY" -window root "$E2E_BUILD/screenshots/$1.png"
  echo "$E2E_BUILD/screenshots/$1.png"
}

# e2e_drive LETTER: prints the folder behind drive LETTER (P Q R S T).
e2e_drive() {
  case "$1" in
    P | Q | R | S | T) eval "folder=\$BK_DRIVE_$1" ;;
    *) e2e_fail "drive $1: is not a test drive (P Q R S T)" ;;
  esac
  echo "$folder"
}

# e2e_fresh_drive LETTER: empties drive LETTER (its volume label stays); prints its folder.
# End-to-end tests run one at a time, so a test owns the drives while it runs.
e2e_fresh_drive() {
  folder=$(e2e_drive "$1")
  find "$folder" -mindepth 1 -maxdepth 1 ! -name .windows-label -exec rm -rf {} +
  echo "$folder"
}

# e2e_small_drives_or_skip: S: and T: are 8 MiB and can be filled only as tmpfs (run as root).
e2e_small_drives_or_skip() {
  [ "$BK_SMALL_DRIVES" = tmpfs ] || e2e_skip "S: and T: are not small drives here (not root)"
}

# e2e_winpath UNIX_PATH: the same place seen from Windows through drive Z:.
e2e_winpath() {
  printf 'Z:%s\n' "$1" | tr / '\\'
}

# e2e_expect_bytes FILE PRINTF_FORMAT: FILE holds exactly the bytes printf makes of the format.
e2e_expect_bytes() {
  [ -f "$1" ] || e2e_fail "missing file $1"
  printf "$2" >"$E2E_TMP/expected"
  if ! cmp -s "$1" "$E2E_TMP/expected"; then
    echo "expected:" >&2
    od -An -c "$E2E_TMP/expected" >&2
    echo "found:" >&2
    od -An -c "$1" >&2
    e2e_fail "unexpected bytes in $1"
  fi
}

# e2e_drop X Y PATH...: drops the files and folders PATH (absolute Unix paths) at screen point
# X, Y as a file manager does (XDND, tests/e2e/xdnd_drop.cpp, built natively on first use into
# BUILD_DIR/e2e-native). Wine delivers it to a window that accepts files as WM_DROPFILES, with
# drive-letter paths for files under a test drive's folder (Z:\... for others).
e2e_drop() {
  e2e_drop_tool="$E2E_BUILD/e2e-native/xdnd_drop"
  e2e_drop_code="$E2E_SRC/tests/e2e/xdnd_drop.cpp"
  if [ ! -x "$e2e_drop_tool" ] || [ "$e2e_drop_code" -nt "$e2e_drop_tool" ]; then
    mkdir -p "$E2E_BUILD/e2e-native"
    g++ -std=c++17 -O2 -Wall -o "$e2e_drop_tool.new" "$e2e_drop_code" -lX11 ||
      e2e_fail "cannot build the drop source (libx11-dev missing? run scripts/deps.sh)"
    mv "$e2e_drop_tool.new" "$e2e_drop_tool"
  fi
  "$e2e_drop_tool" "$@"
}

# --- driving a program's windows from outside (tests/e2e/e2e_window_win32.cpp, e2e_ui_win32.cpp)
# The suite's main window class is "　" (one full-width space); E2E_CLASS picks another.
E2E_CLASS=${E2E_CLASS:-　}
E2E_UI="$E2E_BUILD/e2e/e2e_ui.exe"
E2E_WINDOW="$E2E_BUILD/e2e/e2e_window.exe"

# e2e_window COMMAND [ARGS...]: e2e_window.exe COMMAND "$E2E_CLASS" ARGS (see its header),
# output in UTF-8 without CRs.
e2e_window() {
  command=$1
  shift
  status=0
  e2e_run "$E2E_WINDOW" "$command" "$E2E_CLASS" "$@" >"$E2E_TMP/window.out" || status=$?
  tr -d '\r' <"$E2E_TMP/window.out"
  return "$status"
}

# e2e_wait_main [SECONDS]: waits for the main window; prints its "window/client/title" lines.
e2e_wait_main() {
  e2e_window window "${1:-20}" || e2e_fail "no main window after ${1:-20} s"
}

# e2e_title: the main window's title.
e2e_title() {
  e2e_window window 20 | sed -n 's/^title //p'
}

# e2e_controls: every child control of the main window ("control ID KIND X Y W H TEXT", and
# "item INDEX TEXT" / "selected INDEX" after a combo box).
e2e_controls() {
  e2e_window controls 20 || e2e_fail "no main window"
}

# e2e_items ID: the entries of combo box ID, one a line, in the box's order.
e2e_items() {
  e2e_controls | awk -v id="$1" '
    $1 == "control" { inside = ($2 == id) ; next }
    inside && $1 == "item" { sub(/^item [0-9]+ /, ""); print }'
}

# e2e_selected ID: the text of the selected entry of combo box ID (empty when none).
e2e_selected() {
  e2e_controls | awk -v id="$1" '
    $1 == "control" { inside = ($2 == id); next }
    inside && $1 == "item" { n = $2; sub(/^item [0-9]+ /, ""); items[n] = $0 }
    inside && $1 == "selected" { if ($2 >= 0) print items[$2] }'
}

# e2e_text ID: the text of control ID (edit box, button).
e2e_text() {
  e2e_window text "$1" || e2e_fail "no control $1"
}

# e2e_pick ID TEXT|#INDEX: a user's pick in combo box ID (click, arrow keys, Return).
e2e_pick() {
  e2e_window pick "$1" "$2" || e2e_fail "cannot pick '$2' in box $1"
}

# e2e_type ID TEXT: replaces the text of edit box ID as a user does.
e2e_type() {
  e2e_window type "$1" "$2" || e2e_fail "cannot type '$2' into box $1"
}

# e2e_press ID: a click in the middle of control ID (a button) of the main window.
e2e_press() {
  e2e_window press "$1" || e2e_fail "no control $1 to press"
}

# e2e_open_list DRIVE FOLDER: presses "ファイル、フォルダーの登録" on the home screen, waits for
# the list screen of DRIVE:\FOLDER with its drive's label in the title, and sets `left` and
# `top` (the client area's screen corner) and `height` (its height).
e2e_open_list() {
  e2e_press 104
  e2e_list_title="バックアップ先 $1:\\$2 【$(cat "$(e2e_drive "$1")/.windows-label")】"
  e2e_until 10 eval '[ "$(e2e_title)" = "$e2e_list_title" ]' ||
    e2e_fail "no list screen of $1:\\$2: $(e2e_title)"
  set -- $(e2e_wait_main | awk '$1 == "client" { print $2, $3, $5 }')
  left=$1
  top=$2
  height=$3
}

# e2e_click_client X Y / e2e_move_client X Y: a left click / the pointer at a client point of
# the main window.
e2e_click_client() {
  e2e_window click "$1" "$2" || e2e_fail "no main window to click"
}
e2e_move_client() {
  e2e_window move "$1" "$2" || e2e_fail "no main window"
}

# e2e_close_main: Alt+F4 to the main window (WM_CLOSE), as a user closes it.
e2e_close_main() {
  e2e_window key alt+F4 || e2e_fail "no main window to close"
}

# e2e_main_gone [SECONDS]: true once no main window is left.
e2e_main_gone() {
  e2e_window gone "${1:-20}"
}

# e2e_dialog yes|no|ok|link|rename|close|hidden|wait [SECONDS]: answers the message dialog
# (class CmsgDialog) with a real click; prints its geometry ("dialog W H", "button ...").
e2e_dialog() {
  status=0
  e2e_run "$E2E_UI" dialog "$1" "${2:-20}" >"$E2E_TMP/dialog.out" || status=$?
  tr -d '\r' <"$E2E_TMP/dialog.out" | iconv -f CP932 -t UTF-8
  return "$status"
}

# e2e_message U LINE...: the open message dialog shows exactly these lines (as wrapped) in
# the dialog font of unit U; fails the test otherwise.
e2e_message() {
  u=$1
  shift
  status=0
  e2e_run "$E2E_UI" message "$u" "$@" >"$E2E_TMP/message.out" || status=$?
  [ "$status" = 0 ] || e2e_fail "the message dialog does not show: $* \
($(tr -d '\r' <"$E2E_TMP/message.out" | iconv -f CP932 -t UTF-8))"
}
