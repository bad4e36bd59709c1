// The list screen's search controls, their layout with the list view, and the rows the user
// selected (the list view itself, its texts and the painting: list_view_win32.h,
// list_screen_paint_win32.h).
#pragma once

#include <windows.h>

#include <vector>

#include "list_screen/list_screen_state.h"

namespace bk::list_screen {

// Creates the search button (id 7) and the search box (id 112).
void create_search_button(HWND window, HFONT font, int font_unit);
HWND create_search_box(HWND window, HFONT font);

// Moves the search box and the list view for a client area of `width` x `height`.
void lay_out_list_screen(HWND search_box, HWND list_view, int font_unit, int width, int height);

// The rows selected in the list view, in order.
std::vector<int> selected_rows(HWND list_view);

}  // namespace bk::list_screen
