// The message dialog's window, painting, mouse and key handling, and its modal loop.
#include "dialog/message_dialog_win32.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialog/dialog_geometry.h"
#include "dialog/dialog_texts.h"
#include "dialog/hidden_sequence.h"
#include "dialog/message_wrap.h"
#include "platform/wide_names_win32.h"
#include "text/sjis.h"

namespace bk::dialog {
namespace {

constexpr COLORREF kBackground = RGB(200, 200, 255);
constexpr COLORREF kPanel = RGB(230, 230, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kCloseMarkColour = RGB(255, 0, 0);
constexpr DWORD kLoopSleepMs = 10;
constexpr int kAnswerPending = 0;
constexpr int kCloseRequested = -1;

// The program's one dialog state; everything is touched by the user-interface thread only.
struct DialogState {
  bool busy = false;  // an open request is running (the guard against a second dialog)
  std::string buffer;
  int mode = kPlainMode;
  int unit = 7;
  int own_result = 0;
  int* result = &own_result;
  HWND window = nullptr;
  HFONT font = nullptr;
  bool close_zone = false;
  HiddenSequence sequence;
  DialogLayout layout;
};

DialogState& state() {
  static DialogState s;
  return s;
}

LRESULT CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

void register_class() {
  HBRUSH brush = CreateSolidBrush(kBackground);
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = dialog_procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = brush;
  wc.lpszClassName = kWindowClass;
  // Already registered by an earlier dialog: keep that class and drop the spare brush.
  if (!RegisterClassExA(&wc)) DeleteObject(brush);
}

// Sets the answer and wakes the modal loop, which only looks at it after a message it took
// from the queue (an answer can also come from a sent message, which GetMessage never returns).
void answer(int value) {
  DialogState& s = state();
  *s.result = value;
  if (s.window) PostMessageA(s.window, WM_NULL, 0, 0);
}

void on_create(HWND window) {
  DialogState& s = state();
  s.font = CreateFontA(2 * s.unit, s.unit, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH,
                       kFontFace);
  for (const ButtonPlace& b : s.layout.buttons) {
    HWND button = CreateWindowExA(0, "button", b.caption, WS_CHILD | WS_VISIBLE, b.box.x, b.box.y,
                                  b.box.width, b.box.height, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                                  GetModuleHandleA(nullptr), nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), TRUE);
  }
}

void on_paint(HWND window) {
  const DialogState& s = state();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HPEN pen = CreatePen(PS_SOLID, 1, kPanel);
  HBRUSH brush = CreateSolidBrush(kPanel);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  Rectangle(dc, kPanelInset, kPanelInset, s.layout.width - kPanelInset,
            s.layout.height - kPanelInset);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);

  HGDIOBJ old_font = SelectObject(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kText);
  int y = first_line_y(s.unit);
  for (const std::string& line : text::wrap(s.buffer, s.buffer.size() + 1)) {
    // Drawn in Unicode: a name's escape shows as the character it stands for.
    const std::wstring shown = platform::to_wide_for_display(line);
    TextOutW(dc, kTextLeft, y, shown.data(), static_cast<int>(shown.size()));
    y = next_line_y(y, s.unit);
  }
  const Point mark = close_mark_position(s.layout.width, s.unit);
  SetTextColor(dc, kCloseMarkColour);
  TextOutA(dc, mark.x, mark.y, kCloseMark, static_cast<int>(sizeof kCloseMark - 1));
  SelectObject(dc, old_font);
  EndPaint(window, &ps);
}

// A close request (close mark, system close, or the end of the loop with an answer).
void on_close(HWND window) {
  DialogState& s = state();
  if (*s.result == kAnswerPending) {
    *s.result = kCloseRequested;
    // A close request sent from another thread is handled inside GetMessage, which then goes
    // on waiting; with the window gone nothing else might ever arrive to end the loop.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
  }
  DestroyWindow(window);
  // The buttons that used the font are gone with the window.
  if (s.font) DeleteObject(s.font);
  s.font = nullptr;
  s.window = nullptr;
}

void on_left_button_down(HWND window) {
  if (state().close_zone) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    return;
  }
  // Any free point of the body moves the dialog like a title bar.
  ReleaseCapture();
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void on_key_up(WPARAM key) {
  DialogState& s = state();
  if (s.sequence.on_key_released(static_cast<int>(key))) answer(kHiddenSequence);
}

void on_command(WPARAM wparam, LPARAM lparam) {
  if (lparam == 0 || HIWORD(wparam) != BN_CLICKED) return;
  answer(static_cast<int>(LOWORD(wparam)) + 1);
}

void place_pointer(HWND window) {
  const DialogLayout& l = state().layout;
  WINDOWINFO info = {};
  info.cbSize = sizeof info;
  if (!GetWindowInfo(window, &info)) return;
  SetCursorPos(info.rcClient.left + l.pointer.x, info.rcClient.top + l.pointer.y);
}

// Waits for the answer; false when a quit message ended the wait (its code in `quit_code`).
bool run_modal_loop(bool watch_pointer, WPARAM* quit_code) {
  DialogState& s = state();
  *s.result = kAnswerPending;
  POINT start = {};
  GetCursorPos(&start);
  while (*s.result == kAnswerPending) {
    MSG msg;
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      *quit_code = msg.wParam;
      return false;
    }
    if (got == -1) return true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (watch_pointer && *s.result == kAnswerPending) {
      POINT now = {};
      GetCursorPos(&now);
      if (now.x != start.x || now.y != start.y) *s.result = kFirstButton;
    }
    Sleep(kLoopSleepMs);
  }
  return true;
}

int finish(int mode) {
  DialogState& s = state();
  if (mode == kPlainMode) *s.result = kPlainAnswer;
  s.busy = false;
  return *s.result;
}

LRESULT CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: on_create(window); return 0;
    case WM_PAINT: on_paint(window); return 0;
    case WM_CLOSE: on_close(window); return 0;
    case WM_KEYUP: on_key_up(wparam); return 0;
    case WM_COMMAND: on_command(wparam, lparam); return 0;
    case WM_MOUSEMOVE: {
      const DialogState& s = state();
      state().close_zone = in_close_zone(s.layout.width, s.unit, static_cast<short>(LOWORD(lparam)),
                                         static_cast<short>(HIWORD(lparam)));
      return 0;
    }
    case WM_LBUTTONDOWN: on_left_button_down(window); return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

}  // namespace

int show_message(std::string_view text, int mode, int font_unit, PointerPlacement pointer) {
  DialogState& s = state();
  if (s.busy) return kClosed;
  s.busy = true;
  register_class();
  s.mode = mode;
  s.unit = font_unit;
  s.close_zone = false;

  const WrappedMessage wrapped = wrap_message(text);
  s.buffer = wrapped.text;
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  s.layout = layout_dialog(wrapped, mode, font_unit, work.right, work.bottom);

  *s.result = kAnswerPending;
  s.window = CreateWindowExA(0, kWindowClass, "", WS_POPUP | WS_VISIBLE, s.layout.origin.x,
                             s.layout.origin.y, s.layout.width, s.layout.height, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  if (!s.window) {
    // Nothing to answer: treat it as closed rather than wait for a window that is not there.
    if (s.font) DeleteObject(s.font);
    s.font = nullptr;
    *s.result = kClosed;
    return finish(mode);
  }
  SetWindowPos(s.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  if (s.layout.moves_pointer && pointer == PointerPlacement::kMove) place_pointer(s.window);

  WPARAM quit_code = 0;
  const bool answered = run_modal_loop(mode == kHintMode, &quit_code);

  if (*s.result == kCloseRequested) {
    *s.result = kClosed;
  } else if (s.window) {
    SendMessageA(s.window, WM_CLOSE, 0, 0);
    if (*s.result == kCloseRequested) *s.result = kClosed;
  }
  s.window = nullptr;
  if (!answered) PostQuitMessage(static_cast<int>(quit_code));
  return finish(mode);
}

const std::string& last_message() { return state().buffer; }

void bind_result_variable(int* variable) {
  DialogState& s = state();
  s.result = variable ? variable : &s.own_result;
}

}  // namespace bk::dialog
