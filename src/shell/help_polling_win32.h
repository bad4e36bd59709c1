// The pointer work of the home and list screens' inner loops: the help marks that answer a
// click, and the drive box that refreshes the drive list when the pointer comes onto it.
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

// List screen, in a pass in which the pointer moved or the click flag is set: with the click
// flag set, opens the help of the hotspot at client point (x, y). Returns the topic opened.
HelpTopic react_to_list_help(HWND main_window, const ShellState& state, int x, int y);

}  // namespace bk::shell
