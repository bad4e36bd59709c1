// The main window procedure and one handler per message and command: they set the flags
// the main loop acts on and never do long work.
#include "shell/main_window_win32.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "engine/progress_window_win32.h"
#include "engine/window_placement.h"
#include "list_screen/list_screen_display_win32.h"
#include "list_screen/list_screen_geometry.h"
#include "list_screen/list_screen_paint_win32.h"
#include "list_screen/list_screen_win32.h"
#include "list_screen/list_view_win32.h"
#include "list_screen/registration_steps_win32.h"
#include "shell/box_entries.h"
#include "shell/help_polling_win32.h"
#include "shell/home_boxes_win32.h"
#include "shell/home_commands_win32.h"
#include "shell/home_screen_win32.h"
#include "shell/main_loop.h"
#include "shell/main_window_layout.h"
#include "shell/shell_texts.h"

namespace bk::shell {

namespace {

ShellState* g_state = nullptr;
MainWindow g_main;

int pick_index(HWND combo) {
  if (combo == nullptr) return -1;
  return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

// ---- Messages -------------------------------------------------------------------------

void on_create(HWND window) {
  ShellState& state = *g_state;
  g_main.window = window;
  g_main.font = engine::create_window_font(state.list_screen.font_unit);
  if (state.screen == Screen::kList) {
    g_main.list_view =
        list_screen::create_list_view(window, g_main.font, state.list_screen.font_unit);
    DragAcceptFiles(window, TRUE);
  }
  refresh_drive_box(window, state);
  if (state.screen == Screen::kHome) {
    create_home_controls(window, g_main.font, state);
    refresh_boxes(window, state);
  } else if (state.screen == Screen::kList) {
    list_screen::create_search_button(window, g_main.font, state.list_screen.font_unit);
    g_main.search_box = list_screen::create_search_box(window, g_main.font);
  }
  refresh_drive_box(window, state);
}

void on_size(HWND window, WPARAM kind, int client_width, int client_height) {
  ShellState& state = *g_state;
  // A minimized window reports an empty client area, which must not become its size.
  if (kind == SIZE_MINIMIZED) return;
  RECT outer;
  GetWindowRect(window, &outer);
  track_size(state, outer.right - outer.left, outer.bottom - outer.top);
  if (state.screen == Screen::kList) {
    list_screen::lay_out_list_screen(g_main.search_box, g_main.list_view,
                                     state.list_screen.font_unit, client_width, client_height);
  }
}

void on_move(HWND window) {
  // A minimized window is moved to the icon's place, which must not become its own. The
  // outer corner is read back instead of the client position less the measured frame: the
  // home window has no sizing frame, so the difference would move it on every start.
  if (IsIconic(window)) return;
  RECT outer;
  GetWindowRect(window, &outer);
  track_move(*g_state, outer.left, outer.top);
}

void on_paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  ShellState& state = *g_state;
  if (state.screen == Screen::kHome) {
    paint_home_screen(window, dc, g_main.font, state.list_screen.font_unit);
  } else if (state.screen == Screen::kList) {
    list_screen::paint_list_screen(window, dc, g_main.font, state.list_screen);
  }
  EndPaint(window, &paint);
}

void on_left_button_down(int x, int y) {
  ShellState& state = *g_state;
  state.list_screen.click_flag = 1;
  if (state.screen != Screen::kList) return;
  if (state.list_screen.delete_zone_hover != 0) {
    state.list_screen.work.delete_request = 1;
    return;
  }
  // The abort label of a running folder scan.
  if (state.list_screen.work.registration == RegistrationState::kScanning &&
      list_screen::in_abort_label(state.list_screen.font_unit, x, y)) {
    state.list_screen.work.continue_flag = 0;
  }
}

// While a registration runs the continue flag is its abort label's: the close waits for
// the registration's end.
void on_close() {
  if (g_state->list_screen.work.registration != RegistrationState::kIdle) {
    g_state->list_screen.work.close_request = 1;
    return;
  }
  g_state->list_screen.work.continue_flag = 0;
}

LRESULT on_notify(const NMHDR* header) {
  ShellState& state = *g_state;
  if (state.screen != Screen::kList) return 0;
  return list_screen::on_list_notify(state.list_screen, g_main.list_view, header);
}

void on_drop_files(HDROP drop) {
  list_screen::on_drop_files(g_main.window, g_main.font, drop, g_state->list_screen);
}

// ---- Commands -------------------------------------------------------------------------

void on_font_box(HWND box) {
  const int index = pick_index(box);
  if (index >= 0) g_state->font_request = kFontRequestBase + index;
}

void on_register_files_button() {
  // A link target has no registrations of its own to show.
  const std::string entry = selected_entry(GetDlgItem(g_main.window, kDestinationBoxId));
  if (!has_link_mark(entry)) g_state->list_request = 1;
}

// Routes a command: the home screen's boxes first, then by control id. Drop-down lists act
// only when the user picks an entry.
void on_command(HWND window, WPARAM wparam, HWND control) {
  ShellState& state = *g_state;
  if (state.screen == Screen::kHome && on_home_box_command(window, state, wparam)) return;
  const int id = LOWORD(wparam);
  const bool picked = HIWORD(wparam) == CBN_SELENDOK;
  switch (id) {
    case kSearchButtonId:
      if (state.screen == Screen::kList) list_screen::on_search_button(state.list_screen);
      return;
    case kFontBoxId:
      if (picked) on_font_box(control);
      return;
    case kAllBackupButtonId:
      state.backup_request = 2;
      return;
    case kRunBackupButtonId:
      state.backup_request = 1;
      return;
    case kRegisterFilesButtonId:
      on_register_files_button();
      return;
    default:
      return;
  }
}

// A stored place whose caption is on no monitor (a screen changed since, a damaged settings
// file) would leave the window out of reach: it is moved the least onto the work area.
void bring_within_reach(engine::WindowRect& place, const ShellState& state) {
  const RECT caption = {place.x, place.y, place.x + place.width,
                        place.y + std::max(state.frame.top, 1)};
  if (MonitorFromRect(&caption, MONITOR_DEFAULTTONULL) != nullptr) return;
  const engine::WindowPosition within = engine::position_within_work_area(
      state.work_area, place.x, place.y, place.width, place.height);
  place.x = within.x;
  place.y = within.y;
}

// A main window at `place` (brought within reach), shown and painted; nullptr when it could
// not be made.
HWND create_shown_main_window(HINSTANCE instance, const char* title, DWORD style,
                              engine::WindowRect place, const ShellState& state) {
  bring_within_reach(place, state);
  HWND window = CreateWindowExA(0, kMainWindowClass, title, style, place.x, place.y,
                                place.width, place.height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return nullptr;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  return window;
}

}  // namespace

void bind_shell_state(ShellState* state) { g_state = state; }

ShellState& shell_state() { return *g_state; }

MainWindow& main_window() { return g_main; }

bool register_main_window_class(HINSTANCE instance) {
  WNDCLASSA existing;
  if (GetClassInfoA(instance, kMainWindowClass, &existing)) {
    if (existing.lpfnWndProc == main_window_procedure) return true;
    // Registered by the progress window alone (as in a test program): the main windows
    // need this procedure, which also serves the progress window.
    UnregisterClassA(kMainWindowClass, instance);
  }
  WNDCLASSA window_class = {};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = main_window_procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kProgramIconId));
  window_class.hbrBackground = CreateSolidBrush(kMainWindowColour);
  window_class.lpszClassName = kMainWindowClass;
  return RegisterClassA(&window_class) != 0;
}

LRESULT CALLBACK main_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  // The run screen's window is the progress window; it serves its own messages.
  if (engine::ProgressWindow::handle_message(window, message, wparam, lparam, result)) {
    return result;
  }
  if (g_state == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  switch (message) {
    case WM_CREATE:
      on_create(window);
      return 0;
    case WM_SIZE:
      on_size(window, wparam, LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_MOVE:
      on_move(window);
      return 0;
    case WM_PAINT:
      on_paint(window);
      return 0;
    case WM_LBUTTONDOWN:
      on_left_button_down(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      return 0;
    case WM_CLOSE:
      on_close();
      return 0;
    case WM_NOTIFY:
      return on_notify(reinterpret_cast<const NMHDR*>(lparam));
    case WM_COMMAND:
      on_command(window, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_DROPFILES:
      on_drop_files(reinterpret_cast<HDROP>(wparam));
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

HWND create_home_window(HINSTANCE instance) {
  ShellState& state = *g_state;
  const int u = state.list_screen.font_unit;
  // The client area is exactly 62u x 54u for this style, whatever its frame measures.
  RECT outer = {0, 0, 62 * u, 54 * u};
  AdjustWindowRectEx(&outer, kHomeWindowStyle, FALSE, 0);
  engine::WindowRect place = engine::home_window_placement(state.frame, state.work_area,
                                                           state.layout);
  place.width = outer.right - outer.left;
  place.height = outer.bottom - outer.top;
  return create_shown_main_window(instance, kHomeTitle, kHomeWindowStyle, place, state);
}

HWND create_list_window(HINSTANCE instance, const std::string& title) {
  ShellState& state = *g_state;
  return create_shown_main_window(instance, title.c_str(), kListWindowStyle,
                                  engine::list_window_placement(state.work_area, state.layout),
                                  state);
}

void destroy_main_window() {
  if (g_main.list_view != nullptr) DestroyWindow(g_main.list_view);
  if (g_main.window != nullptr) DestroyWindow(g_main.window);
  if (g_main.font != nullptr) DeleteObject(g_main.font);
  g_main = MainWindow{};
}

}  // namespace bk::shell
