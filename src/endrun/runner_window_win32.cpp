// The runner's window class and its window procedure, which only dispatches.
#include "endrun/runner_window_win32.h"

#include "endrun/countdown_overlay_win32.h"
#include "engine/progress_window_win32.h"

namespace bk::endrun {

namespace {
constexpr int kProgramIcon = 100;
}  // namespace

bool register_runner_window_class(HINSTANCE instance) {
  // Zeroing leaves the class cursor null, so the system sets no pointer shape for these windows by
  // itself.
  WNDCLASSA window_class = {};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = runner_window_procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kProgramIcon));
  // Once the class is registered the system owns this brush, so it must not be deleted here.
  window_class.hbrBackground = CreateSolidBrush(RGB(200, 200, 255));
  window_class.lpszClassName = kRunnerWindowClass;
  return RegisterClassA(&window_class) != 0;
}

LRESULT CALLBACK runner_window_procedure(HWND window, UINT message, WPARAM wparam,
                                         LPARAM lparam) {
  LRESULT result = 0;
  // One class serves two kinds of window, so each message is offered to the overlay first, then to
  // the progress window. A handler that returns true has taken the message, and `result` is the
  // answer; the rest gets default handling.
  if (CountdownOverlay::handle_message(window, message, wparam, lparam, result)) return result;
  if (engine::ProgressWindow::handle_message(window, message, wparam, lparam, result)) {
    return result;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace bk::endrun
