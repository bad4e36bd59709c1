// The home screen's controls and painting.
#pragma once

#include <windows.h>

#include "shell/shell_state.h"

namespace bk::shell {

// Creates every home control at its place with its id and initial content, each with the
// window font `font`.
void create_home_controls(HWND window, HFONT font, const ShellState& state);

// Paints the home screen's texts, separator lines and help marks.
void paint_home_screen(HWND window, HDC dc, HFONT font, int font_unit);

}  // namespace bk::shell
