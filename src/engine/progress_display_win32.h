// The progress display of a program: the progress thread with its GDI painter for the
// program's lifetime, and the progress window for each run.
//
// Program start: start_thread(). Run start: open_window(). Each list: set_title().
// Run end: close_window() (release request answered, then the window is destroyed), then
// last_position() gives layout values 8 and 9. Program end: stop_thread().
#pragma once

#include <windows.h>

#include <string>

#include "engine/progress_painter_win32.h"
#include "engine/progress_protocol.h"
#include "engine/progress_thread.h"
#include "engine/progress_window_win32.h"
#include "store/layout_settings.h"

namespace bk::engine {

class ProgressDisplay {
 public:
  explicit ProgressDisplay(ProgressProtocol& protocol) : protocol_(protocol), window_(protocol) {}
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;
  ~ProgressDisplay();  // closes an open window and stops the thread

  // Starts the progress thread and waits until it is ready (command idle afterwards).
  // False when it cannot be started: the program then does not run.
  bool start_thread();

  // Writes the end request and waits until the thread has ended.
  void stop_thread();

  // Creates and shows the progress window (see ProgressWindow::create) and points the
  // painter at it; the engine's prepare request then draws into it.
  bool open_window(HINSTANCE instance, const std::string& title, const FrameMetrics& frame,
                   const WorkArea& work_area, int font_unit, int layout_x, int layout_y,
                   bool* abort_flag);

  // The same with u and values 8 and 9 taken from the layout values.
  bool open_window(HINSTANCE instance, const std::string& title, const FrameMetrics& frame,
                   const WorkArea& work_area, const store::LayoutValues& layout,
                   bool* abort_flag) {
    return open_window(instance, title, frame, work_area, layout.font_unit,
                       layout.progress_left, layout.progress_top, abort_flag);
  }

  void set_title(const std::string& title) { window_.set_title(title); }

  // Release request (waits for the thread's answer, command idle after), then destroys
  // the window. last_position() stays valid.
  void close_window();

  WindowPosition last_position() const { return window_.last_position(); }
  ProgressWindow& window() { return window_; }

 private:
  ProgressProtocol& protocol_;
  GdiProgressPainter painter_;
  ProgressThread thread_;
  ProgressWindow window_;
};

}  // namespace bk::engine
