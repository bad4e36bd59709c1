// Wiring of the progress thread, its GDI painter and the progress window.
#include "engine/progress_display_win32.h"

namespace bk::engine {

// Ties the window's life to the thread that draws into it. The window closes before the thread
// stops, because the release request needs the thread's answer.
ProgressDisplay::~ProgressDisplay() {
  close_window();
  stop_thread();
}

bool ProgressDisplay::start_thread() { return thread_.start(protocol_, painter_); }

void ProgressDisplay::stop_thread() { thread_.stop(); }

bool ProgressDisplay::open_window(HINSTANCE instance, const std::string& title,
                                  const FrameMetrics& frame, const WorkArea& work_area,
                                  int font_unit, int layout_x, int layout_y, bool* abort_flag) {
  if (!window_.create(instance, title, frame, work_area, font_unit, layout_x, layout_y,
                      abort_flag)) {
    return false;
  }
  painter_.set_window(window_.handle());
  return true;
}

void ProgressDisplay::close_window() {
  if (window_.handle() == nullptr) return;
  // The painter has to give back its drawing contexts before their window is destroyed; cleared
  // afterwards, it refuses the next acquire() until a window is set again.
  protocol_.release();
  painter_.set_window(nullptr);
  window_.destroy();
}

}  // namespace bk::engine
