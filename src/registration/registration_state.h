// What a drop, its folder scan and the merge of the next pass work on: the destination the
// list screen shows with its one list text, the state of the registration and its progress.
// The list screen's state holds it as a member, and the program's state holds that; all of it
// lives on the user-interface thread.
#pragma once

#include "engine/destination_paths.h"
#include "store/list_text.h"

namespace bk::registration {

// Registration state of the list screen.
enum class RegistrationState {
  kIdle = 0,      // nothing runs; search and deletion are allowed
  kLoaded = 1,    // a drop is being checked, the list of its type is loaded
  kScanning = 2,  // the folder scan runs; the abort label answers a click
  kMerge = 3,     // new lines wait in BkList\BkList.tmp for the merge of the next pass
};

struct RegistrationWork {
  // The current destination: what the list screen shows and backup request 1 starts from.
  engine::Destination current;
  char current_type = '1';  // '1'..'5'
  store::ListText list;     // the one list text of the program

  RegistrationState registration = RegistrationState::kIdle;
  // 1 while the current screen's inner loop runs; a drop stops early when it falls to 0.
  int continue_flag = 0;
  int close_request = 0;   // WM_CLOSE came while a registration ran; acted on at its end
  int delete_request = 0;  // discarded when a merge or a drop ends
  // Message dialogs of the list screen open now. Each dispatches messages while it waits,
  // and the step that showed it goes on with the type and the list it had: no drop may
  // start meanwhile.
  int open_messages = 0;
  bool free_space_queries = false;  // some drive answered the start-up probe

  // The merge's "重複検査" progress the status line shows while the registration state is
  // kMerge, and the folder scan's throttle counter, which runs on across scans and drops.
  int merge_checked = 0;    // file lines of the drop checked against the other types
  int merge_new_files = 0;  // file lines of the drop
  int drop_errors = 0;      // error lines the drop wrote to the error report
  int scan_throttle = 0;
};

}  // namespace bk::registration
