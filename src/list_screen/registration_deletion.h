// Deleting the selected registrations of the displayed list: file rows map to lines in
// order, folder rows to none. In the folder types a folder goes only as a whole; partly
// selected folders stay and are counted in a message.
#pragma once

#include <vector>

#include "list_screen/display_rows.h"
#include "registration/registration_services.h"
#include "list_screen/list_screen_state.h"

namespace bk::list_screen {

enum class DeletionOutcome {
  kRefused,       // a registration runs: the request is discarded
  kNothingSelected,
  kSaved,         // the list was written (or its file deleted when no line is left)
  kNotSaved,      // the write failed: the list is shown as the file still holds it
};

struct DeletionResult {
  DeletionOutcome outcome = DeletionOutcome::kNothingSelected;
  int removed_lines = 0;
  int partial_folders = 0;
  int row_to_select = -1;  // the row selected afterwards, -1 for none
};

// Deletes what `selected_rows` (row indices of the display) name in state.list. Of `rows`,
// the displayed rows, only the kinds count: every file row stands for the next well-formed
// line of the list, a folder row for none. Saves the list of the displayed type, refills the display and selects the row
// before the first selected one. Clears the delete request.
DeletionResult delete_selected(ListScreenState& state, const std::vector<DisplayRow>& rows,
                               const std::vector<int>& selected_rows,
                               const registration::RegistrationServices& services);

}  // namespace bk::list_screen
