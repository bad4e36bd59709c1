// The progress window's creation and its message handlers; it never draws its content.
#include "engine/progress_window_win32.h"

#include <algorithm>

#include "engine/progress_texts.h"

namespace bk::engine {

namespace {

// Creates the progress window, answers its messages and tracks its position. Messages reach the
// class procedure as plain handles, so two file-level pointers lead from a handle to its object:
// one during creation, the other while the window is open. The window draws none of the progress
// itself; it stores the layout in the protocol and asks for a repaint there when it is activated.
// The abort button only sets the caller's flag. create() and destroy() keep the pointers, handles
// and font in step, and allow one window at a time.
ProgressWindow* g_open_window = nullptr;      // the one progress window that exists
ProgressWindow* g_creating_window = nullptr;  // set while CreateWindowExA runs

constexpr COLORREF kBackground = RGB(200, 200, 255);

}  // namespace

HFONT create_window_font(int font_unit) {
  // A font unit of 7 gives height 14, width 7 and weight 500; a unit of 5 leaves the weight to the
  // system.
  const int weight = font_unit >= 6 ? 500 : FW_DONTCARE;
  return CreateFontA(2 * font_unit, font_unit, 0, 0, weight, FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     FIXED_PITCH | FF_MODERN, kProgressFontFace);
}

bool register_progress_window_class(HINSTANCE instance, int icon_id) {
  WNDCLASSA existing;
  // A class that is already registered keeps its own procedure, which must then pass messages to
  // handle_message().
  if (GetClassInfoA(instance, kProgressWindowClass, &existing)) return true;
  WNDCLASSA window_class = {};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = progress_window_procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(icon_id));
  // Once the class is registered the system owns this brush, so it is not deleted here.
  window_class.hbrBackground = CreateSolidBrush(kBackground);
  window_class.lpszClassName = kProgressWindowClass;
  return RegisterClassA(&window_class) != 0;
}

LRESULT CALLBACK progress_window_procedure(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
  LRESULT result = 0;
  if (ProgressWindow::handle_message(window, message, wparam, lparam, result)) return result;
  return DefWindowProcA(window, message, wparam, lparam);
}

bool ProgressWindow::create(HINSTANCE instance, const std::string& title,
                            const FrameMetrics& frame, const WorkArea& work_area, int font_unit,
                            int layout_x, int layout_y, bool* abort_flag) {
  if (window_ != nullptr || g_open_window != nullptr) return false;
  instance_ = instance;
  abort_flag_ = abort_flag;
  font_unit_ = font_unit;
  geometry_ = progress_window_geometry(frame, work_area, font_unit, layout_x, layout_y);
  // A stored place whose caption is on no monitor (a screen changed since, a damaged
  // settings file) would leave the window and its " 中断 " button out of reach.
  const RECT caption = {geometry_.x, geometry_.y, geometry_.x + geometry_.width,
                        geometry_.y + std::max(frame.top, 1)};
  // The strip tested is at least one pixel high: with y = 100 and frame.top = 0 it runs from 100
  // to 101. Touching a monitor with any part of it is enough to keep the stored place.
  if (MonitorFromRect(&caption, MONITOR_DEFAULTTONULL) == nullptr) {
    const WindowPosition within = position_within_work_area(
        work_area, geometry_.x, geometry_.y, geometry_.width, geometry_.height);
    geometry_.x = within.x;
    geometry_.y = within.y;
  }
  // This gives last_position() a value even if no move is ever reported.
  position_ = {geometry_.x, geometry_.y};
  protocol_.set_layout(font_unit, geometry_.line_width);

  // CreateWindowExA sends WM_CREATE and other messages before it returns, when the handle is not
  // yet known here. This pointer lets handle_message() find the object meanwhile.
  g_creating_window = this;
  HWND created = CreateWindowExA(0, kProgressWindowClass, title.c_str(), kProgressWindowStyle,
                                 geometry_.x, geometry_.y, geometry_.width, geometry_.height,
                                 nullptr, nullptr, instance, nullptr);
  g_creating_window = nullptr;
  if (created == nullptr) {
    // handle_message() may have stored a handle, and on_create() a font, before creation failed.
    // Clearing them lets create() be called again.
    window_ = nullptr;
    if (font_ != nullptr) DeleteObject(font_);
    font_ = nullptr;
    button_ = nullptr;
    return false;
  }
  window_ = created;
  g_open_window = this;
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  return true;
}

void ProgressWindow::set_title(const std::string& title) {
  if (window_ != nullptr) SetWindowTextA(window_, title.c_str());
}

void ProgressWindow::destroy() {
  if (window_ != nullptr) {
    HWND gone = window_;
    // WM_DESTROY arrives inside this call, so window_ and g_open_window must still be set for
    // on_message() to serve it. The button goes with its parent.
    DestroyWindow(gone);
    window_ = nullptr;
    button_ = nullptr;
  }
  if (g_open_window == this) g_open_window = nullptr;
  // The font is deleted only after the window, because the button uses it until then.
  if (font_ != nullptr) {
    DeleteObject(font_);
    font_ = nullptr;
  }
}

bool ProgressWindow::handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    LRESULT& result) {
  ProgressWindow* self = nullptr;
  // The first message during creation supplies the handle; after that only messages for the same
  // handle match.
  if (g_creating_window != nullptr &&
      (g_creating_window->window_ == nullptr || g_creating_window->window_ == window)) {
    self = g_creating_window;
    self->window_ = window;
  } else if (g_open_window != nullptr && g_open_window->window_ == window) {
    self = g_open_window;
  }
  // Other windows of the shared class end up here, and their messages are left to the calling
  // procedure.
  if (self == nullptr) return false;
  result = self->on_message(message, wparam, lparam);
  return true;
}

void ProgressWindow::on_create() {
  font_ = create_window_font(font_unit_);
  ControlRect rect = abort_button_rect(font_unit_);
  // window_ is already valid as the parent, because handle_message() stored it before passing on
  // WM_CREATE.
  button_ = CreateWindowExA(0, "BUTTON", kAbortButtonText, WS_CHILD | WS_VISIBLE, rect.x, rect.y,
                            rect.width, rect.height, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAbortButtonId)),
                            instance_, nullptr);
  SendMessageA(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

LRESULT ProgressWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      on_create();
      return 0;
    case WM_COMMAND:
      // Nothing is stopped here. The caller's flag is written through a pointer, so it must
      // outlive the window.
      if (LOWORD(wparam) == kAbortButtonId && abort_flag_ != nullptr) *abort_flag_ = true;
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_ACTIVE || LOWORD(wparam) == WA_CLICKACTIVE) {
        // Pending painting is finished first, so that the redraw requested next is not erased by
        // it.
        UpdateWindow(window_);
        protocol_.request_repaint();
      }
      return 0;
    case WM_MOVE: {
      // A minimized window is moved to the icon's place, which must not become its own.
      if (IsIconic(window_)) return 0;
      RECT outer;
      GetWindowRect(window_, &outer);
      position_ = stored_window_position(outer.left, outer.top);
      return 0;
    }
    case WM_CLOSE:
      // The window lives exactly as long as a run; closing it would lose the run's end.
      return 0;
    case WM_DESTROY:
      // This posts WM_QUIT to the queue of the thread that owns the window, which ends a usual
      // GetMessage loop there.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window_, message, wparam, lparam);
  }
}

}  // namespace bk::engine
