// Row selection with synthesised clicks that never leave the list view.
#include "list_screen/row_selection_win32.h"

#include <commctrl.h>

namespace bk::list_screen {

namespace {

constexpr DWORD kPressMilliseconds = 100;

RECT row_rect(HWND list_view, int row) {
  RECT rect = {};
  rect.left = LVIR_BOUNDS;
  SendMessageA(list_view, LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&rect));
  return rect;
}

int window_height(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

void set_row_state(HWND list_view, int row, UINT state, UINT mask) {
  LVITEMA item = {};
  item.state = state;
  item.stateMask = mask;
  SendMessageA(list_view, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
}

// True when a click at `local` (list view client coordinates, `screen_point` on the screen)
// would reach the list view itself: inside its client area and not covered by any window,
// its own header included.
bool click_reaches_list(HWND list_view, POINT local, POINT screen_point) {
  RECT client = {};
  GetClientRect(list_view, &client);
  if (!PtInRect(&client, local)) return false;
  return WindowFromPoint(screen_point) == list_view;
}

void send_button(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

// One press and release at `screen_point`, made only while the pointer really is there and
// the point still reaches the list view. False when nothing was sent.
bool click_at(HWND list_view, POINT local, POINT screen_point) {
  SetCursorPos(screen_point.x, screen_point.y);
  POINT now = {};
  GetCursorPos(&now);
  if (now.x != screen_point.x || now.y != screen_point.y) return false;
  if (!click_reaches_list(list_view, local, screen_point)) return false;
  send_button(MOUSEEVENTF_LEFTDOWN);
  Sleep(kPressMilliseconds);
  send_button(MOUSEEVENTF_LEFTUP);
  return true;
}

}  // namespace

RowSelection select_and_reveal_row(SearchState& search, const ListScreenWindows& windows,
                                   int row, int u) {
  HWND list_view = windows.list_view;
  const int rows = static_cast<int>(SendMessageA(list_view, LVM_GETITEMCOUNT, 0, 0));
  if (row < 0 || row >= rows) return RowSelection::kNoRow;

  SetWindowPos(windows.main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  set_row_state(list_view, row, LVIS_SELECTED, LVIS_SELECTED);
  for (int pass = 0; pass < 2; ++pass) {
    const RECT rect = row_rect(list_view, row);
    SendMessageA(list_view, LVM_SCROLL, 0, rect.top + 7 * u - window_height(windows.main) / 2);
  }
  // Where the row is now that the view has scrolled.
  const RECT rect = row_rect(list_view, row);
  const POINT local = {5 * u, rect.top + u};
  POINT screen_point = local;
  ClientToScreen(list_view, &screen_point);

  bool clicked = false;
  if (click_reaches_list(list_view, local, screen_point)) {
    POINT saved = {};
    GetCursorPos(&saved);
    ShowCursor(FALSE);
    clicked = click_at(list_view, local, screen_point);
    if (clicked) click_at(list_view, local, screen_point);
    ShowCursor(TRUE);
    SetCursorPos(saved.x, saved.y);
  }
  if (!clicked) {
    // What the click would have done: this row alone selected and focused, the list clicked.
    set_row_state(list_view, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    set_row_state(list_view, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageA(list_view, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    search.list_clicked = 1;
  }
  SetWindowPos(windows.main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return clicked ? RowSelection::kClicked : RowSelection::kSelected;
}

}  // namespace bk::list_screen
