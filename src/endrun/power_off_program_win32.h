// The power-off runner program from start to end: windows, progress thread, run, shutdown.
#pragma once

#include <windows.h>

namespace bk::endrun {

// The whole program; returns its exit code (always 0).
int run_power_off_program(HINSTANCE instance);

}  // namespace bk::endrun
