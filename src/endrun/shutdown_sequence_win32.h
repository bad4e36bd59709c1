// The end of the power-off runner: countdown overlay, then the power-off request.
#pragma once

#include <windows.h>

namespace bk::endrun {

// Shows the countdown over the work area (right edge R, bottom edge B) with font unit u,
// gives back the 1 ms timer resolution, and requests the power-off unless the user
// cancelled. Returns true when the power-off was requested.
bool run_shutdown_sequence(HINSTANCE instance, const char* class_name, int work_right,
                           int work_bottom, int font_unit);

}  // namespace bk::endrun
