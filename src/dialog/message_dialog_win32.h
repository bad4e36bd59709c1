// The message dialog: a borderless top-most window of class CmsgDialog that shows a message,
// offers the buttons of its mode and keeps the calling thread in its own message loop.
#pragma once

#include <string>
#include <string_view>

#include "dialog/message_dialog.h"

namespace bk::dialog {

// Whether the dialog moves the pointer onto its buttons (endrun's question leaves it alone).
enum class PointerPlacement { kMove, kKeep };

// Wraps `text` into the message buffer, shows it in `mode` (kPlainMode, kQuestionMode,
// kLinkOrRenameMode, kHintMode) scaled by `font_unit` (4..12), centred in the work area, and
// returns the answer once the dialog has closed (see message_dialog.h). While it waits it
// dispatches every message of the thread, so the program's other windows stay alive.
// Returns kClosed at once, showing nothing, while another dialog is open. A dialog that cannot
// be created, or a quit message that arrives while it waits, counts as closed; the quit message
// is posted again for the caller's own loop.
int show_message(std::string_view text, int mode, int font_unit,
                 PointerPlacement pointer = PointerPlacement::kMove);

// The message buffer as the last dialog left it: the wrapped text.
const std::string& last_message();

// Makes `variable` the dialog's result variable (backup's command value of the main loop):
// it reads 0 while a dialog waits and holds the answer afterwards. nullptr restores the
// dialog's own variable.
void bind_result_variable(int* variable);

}  // namespace bk::dialog
