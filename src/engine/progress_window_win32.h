// The progress window of a backup run: title, " 中断 " button, position tracking.
//
// The content is drawn by the progress thread; the window only answers messages. Its class
// "　" is shared with the main program's windows, so whichever procedure the class has
// passes messages to ProgressWindow::handle_message first.
#pragma once

#include <windows.h>

#include <string>

#include "engine/progress_geometry.h"
#include "engine/progress_protocol.h"

namespace bk::engine {

// Control identifier of the abort button.
inline constexpr int kAbortButtonId = 105;

// Window style: caption, system menu, minimize box and the low bit 8 (13238280).
inline constexpr DWORD kProgressWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | 8;

// The window font for font unit u: "MS Gothic", height 2u, width u, weight 500 from u = 6,
// Shift-JIS, fixed pitch, modern family. The caller deletes it.
HFONT create_window_font(int font_unit);

// Registers the class "　" with progress_window_procedure, the program icon `icon_id` and
// the background (200, 200, 255). True also when the class is already registered.
bool register_progress_window_class(HINSTANCE instance, int icon_id);

// A procedure that serves the progress window and defaults everything else.
LRESULT CALLBACK progress_window_procedure(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam);

class ProgressWindow {
 public:
  explicit ProgressWindow(ProgressProtocol& protocol) : protocol_(protocol) {}
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
  ~ProgressWindow() { destroy(); }

  // Creates and shows the window (one at a time) with the geometry for font unit u, work
  // area and frame metrics, placed at layout values 8 and 9 or by default, and stores u
  // and the line width in the protocol. The button sets `*abort_flag`. False when the
  // window cannot be created.
  bool create(HINSTANCE instance, const std::string& title, const FrameMetrics& frame,
              const WorkArea& work_area, int font_unit, int layout_x, int layout_y,
              bool* abort_flag);

  void set_title(const std::string& title);

  // Destroys the window and its font; harmless when there is none. Release the progress
  // thread's drawing resources first (ProgressProtocol::release).
  void destroy();

  HWND handle() const { return window_; }
  HWND abort_button() const { return button_; }
  const ProgressGeometry& geometry() const { return geometry_; }

  // Outer top-left corner as last reported by a move (the creation position before any;
  // moves while minimized do not count).
  // Kept after destroy(): the run driver stores it as layout values 8 and 9.
  WindowPosition last_position() const { return position_; }

  // Serves `message` when `window` is the open (or just being created) progress window:
  // sets `result` and returns true. Returns false for any other window.
  static bool handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                             LRESULT& result);

 private:
  LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);
  void on_create();

  ProgressProtocol& protocol_;
  HINSTANCE instance_ = nullptr;
  HWND window_ = nullptr;
  HWND button_ = nullptr;
  HFONT font_ = nullptr;
  bool* abort_flag_ = nullptr;
  ProgressGeometry geometry_;
  int font_unit_ = 7;
  WindowPosition position_;
};

}  // namespace bk::engine
