// The list screen's display work in the main loop: showing a type's list, refilling after a
// change, the pointer over the zones with the type-zone click, the list click and the search.
#pragma once

#include "dialog/ask.h"
#include "list_screen/list_pointer.h"
#include "list_screen/list_view_win32.h"
#include "list_screen/row_selection_win32.h"
#include "list_screen/list_screen_state.h"

namespace bk::list_screen {

// Loads the list of `type` of the current destination for display (the first type with a
// list file when it has none, unless a drop is starting) and shows it; a list file that
// cannot be read is shown empty and told in the plain mode.
void show_type(ListScreenState& screen, const ListScreenWindows& windows, char type,
               const dialog::Ask& ask);

// Shows the program's list text as it is now (after a merge or a deletion changed it).
void refresh_display(ListScreenState& screen, const ListScreenWindows& windows);

// List-screen entry once its window is up: the current type shown, the view at its first
// row, the search started afresh, the pointer tracked from (0, 0).
void enter_list_display(ListScreenState& screen, const ListScreenWindows& windows,
                        const dialog::Ask& ask);

// List-screen teardown: the current type is remembered when the list is not empty (0
// otherwise), the rows go.
void leave_list_display(ListScreenState& screen);

// The search button: a search is asked for only while no registration runs and no message
// is open.
void on_search_button(ListScreenState& screen);

// One inner-loop pass of the pointer: when it moved or the button was pressed, the zones are
// repainted while it is in the band (and once after it left), and a click on a type zone
// shows that type or, without a list, says so in a hint. The step tells the help hotspots
// whether to look.
PointerStep track_list_screen_pointer(ListScreenState& screen,
                                      const ListScreenWindows& windows,
                                      const dialog::Ask& ask);

// One inner-loop pass of the list click and the search: a click in the list moves the
// search's start after the first selected row; a pending search runs once the list has rows.
void list_click_and_search(ListScreenState& screen, const ListScreenWindows& windows,
                           const dialog::Ask& ask);

}  // namespace bk::list_screen
