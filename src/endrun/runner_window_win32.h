// The power-off runner's window class: the progress window and the countdown overlay.
#pragma once

#include <windows.h>

namespace bk::endrun {

// The class name shared with the main program's windows: one full-width space.
inline constexpr char kRunnerWindowClass[] = "　";

// Registers the class (icon 100, background (200, 200, 255), no cursor). False on failure.
bool register_runner_window_class(HINSTANCE instance);

LRESULT CALLBACK runner_window_procedure(HWND window, UINT message, WPARAM wparam,
                                         LPARAM lparam);

}  // namespace bk::endrun
