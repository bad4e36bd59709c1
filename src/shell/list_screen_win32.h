// The list screen's controls, their layout and the painting of the zone band and help marks.
#pragma once

#include <windows.h>

#include "shell/shell_state.h"

namespace bk::shell {

// Creates the owner-data report list view (id 100) with its two columns.
HWND create_list_view(HWND window, HFONT font, int font_unit);

// Creates the search button (id 7) and the search box (id 112).
void create_search_button(HWND window, HFONT font, int font_unit);
HWND create_search_box(HWND window, HFONT font);

// Moves the search box and the list view for a client area of `width` x `height`.
void lay_out_list_screen(HWND search_box, HWND list_view, int font_unit, int width, int height);

// Paints the status line, the zone band (hovered zone red, a type with a list pale yellow)
// and the help marks; sets the hovered type, the current type and the delete-zone hover from
// the pointer, keeping the current type while a registration runs.
void paint_list_screen(HWND window, HDC dc, HFONT font, ShellState& state);

}  // namespace bk::shell
