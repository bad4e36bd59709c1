// The list screen's owner-data list view: its creation with the two columns, showing the
// rows of the display, and the notifications it sends to the main window.
#pragma once

#include <windows.h>

#include "list_screen/list_display.h"
#include "list_screen/list_screen_state.h"

namespace bk::list_screen {

// The list screen's windows the display works with; the main window owns the other two.
struct ListScreenWindows {
  HWND main = nullptr;
  HWND list_view = nullptr;
  HWND search_box = nullptr;
};

// Creates the report list view (id 100) as a child of `parent`: owner data, selection shown
// always, full-row selection, the name column 60u wide with the empty list's header and the
// right-aligned size column 13u wide. It gets `font`; WM_SIZE places it. nullptr on failure.
HWND create_list_view(HWND parent, HFONT font, int u);

// Shows `display` in the list view: no rows, the name column's header, a repaint of the main
// window (status line and zones), then the row count.
void show_display(const ListScreenWindows& windows, const ListDisplay& display);

// The main window's WM_NOTIFY on the list screen: texts of the rows (LVN_GETDISPINFOW, the
// list view is set to ask in Unicode; LVN_GETDISPINFOA answered too), the
// name column's width for the rows in view (LVN_ODCACHEHINT), and, for any notification that
// comes while the left button is down, the list-clicked state. Returns the message's result.
LRESULT on_list_notify(ListScreenState& screen, HWND list_view, const NMHDR* header);

// The first selected row, -1 when none is.
int first_selected_row(HWND list_view);

}  // namespace bk::list_screen
