// Painting the list screen: the status line, the type zones and the delete zone in their
// hover and presence colours, and the help marks.
#pragma once

#include <windows.h>

#include "list_screen/list_screen_state.h"

namespace bk::list_screen {

// Paints the list screen into `dc` (from BeginPaint) with the window font `font`. The zone
// under the pointer is drawn red and becomes the hovered type (and, unless a registration
// runs, the current type) or sets the delete-zone hover.
void paint_list_screen(HWND main, HDC dc, HFONT font, ListScreenState& screen);

}  // namespace bk::list_screen
