// The main program: start-up, the polling main loop over the three screens, and the exit.
#pragma once

#include <windows.h>

#include <functional>

#include "engine/progress_display_win32.h"

namespace bk::shell {

// Starts the progress thread of the display; the program's own starts the real thread.
using ProgressThreadStart = std::function<bool(engine::ProgressDisplay& display)>;

// Runs backup.exe from its program folder (the current directory) until the home window is
// closed with no command pending. Returns 0 in every case.
int run_backup_program(HINSTANCE instance);

// The same with the progress thread started by `start_thread`.
int run_backup_program(HINSTANCE instance, const ProgressThreadStart& start_thread);

}  // namespace bk::shell
