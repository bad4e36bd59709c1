// The pointer work of the home screen's inner loop: the help marks that answer a click, and
// the drive box that refreshes the drive list when the pointer comes onto it.
#pragma once

#include <windows.h>

#include "shell/help_hotspots.h"
#include "shell/shell_state.h"

namespace bk::shell {

// The pointer in `window`'s client coordinates.
POINT pointer_in(HWND window);

// Home screen, each pass: when the click flag is set, clears it and opens the help of the
// hotspot under the pointer, if any. Returns the topic opened.
HelpTopic poll_home_help(HWND main_window, ShellState& state);

// Home screen, each pass: refreshes the drive box once when the pointer enters its area.
// True when it did.
bool poll_drive_box_hover(HWND main_window, ShellState& state);

}  // namespace bk::shell
