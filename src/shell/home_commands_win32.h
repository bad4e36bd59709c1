// The home screen's WM_COMMAND handling of the drive, destination, power-off, link and .eml
// boxes: a picked entry goes to its handler, whose questions and messages open the message
// dialog, and the boxes are refilled after every change of the tables.
#pragma once

#include <windows.h>

#include "dialog/ask.h"
#include "shell/shell_state.h"

namespace bk::shell {

// The Ask of the main program: the message dialog at the current font unit.
dialog::Ask message_dialog_ask(const ShellState& state);

// Handles WM_COMMAND of `main_window` for the box ids 0 to 6, 8 and 10; the boxes act on
// CBN_SELENDOK only. True when the id is one of these boxes (whatever the notification).
bool on_home_box_command(HWND main_window, ShellState& state, WPARAM wparam);

}  // namespace bk::shell
