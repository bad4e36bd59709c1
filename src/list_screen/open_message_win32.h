// Whether a message dialog of this thread is open, whoever showed it.
#pragma once

namespace bk::list_screen {

// True while a CmsgDialog window of the calling thread exists: a message shown by the list
// screen, the registration or the program's help. The window procedure runs inside the
// dialog's loop then, and what it starts would run under the step that waits for the answer.
bool message_dialog_open();

}  // namespace bk::list_screen
