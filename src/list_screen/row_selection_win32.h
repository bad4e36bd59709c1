// Selecting a row of the list screen and bringing it to the middle of the view, as the
// search, the merge and the deletion do.
#pragma once

#include "list_screen/list_view_win32.h"
#include "list_screen/row_search.h"

namespace bk::list_screen {

// How a selection was made.
enum class RowSelection {
  kClicked,   // the row was clicked with synthesised mouse input
  kSelected,  // the click point was covered or out of view: selected without input
  kNoRow,     // no such row
};

// Selects `row`, scrolls it to the middle of the view and clicks it twice near its left end,
// so that it becomes the only selected row and the list counts as clicked. The click is
// made only while the point lies inside the list view's client area and the list view is
// the window found there; otherwise the row alone is selected and revealed and the list
// marked clicked without any input, so that no click lands on another window.
RowSelection select_and_reveal_row(SearchState& search, const ListScreenWindows& windows,
                                   int row, int u);

}  // namespace bk::list_screen
