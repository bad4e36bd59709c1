// The message dialog as the list screen shows it: while a message is open the screen takes
// no drop, and a delete or search request made meanwhile is dropped.
#pragma once

#include "dialog/ask.h"
#include "list_screen/list_screen_state.h"

namespace bk::list_screen {

// `ask`, counted in `screen.open_messages` while it waits. The dialog dispatches every
// message of the thread, so a click on the delete zone, the search button or a drop can
// come in while the step that showed it still holds its type and its list: the requests
// are put back to what they were before the message, and drop_accepted refuses drops.
// `screen` must outlive the result.
dialog::Ask list_screen_ask(ListScreenState& screen, dialog::Ask ask);

}  // namespace bk::list_screen
