// The merge that ends a registration: the drop's new lines checked against the
// destination's other four types (those found there are dropped and listed in the
// duplicate report), the rest appended to the list of the drop's type, duplicates within
// the type removed, the list saved and shown with its first new folder selected.
#pragma once

#include <string>

#include "registration/registration_services.h"
#include "registration/registration_state.h"

namespace bk::registration {

// New lines checked between two dispatched messages.
inline constexpr int kMergeLinesPerMessage = 1001;

struct MergeResult {
  int cross_type_duplicates = 0;  // new file lines already registered under another type
  int within_type_duplicates = 0; // file lines removed because their key repeated
  std::string first_new_folder;   // "C:\dir\" of the first new line kept, or empty
  bool saved = true;              // the list file was written (or deleted when empty)
  bool lists_read = true;         // BkList\BkList.tmp and the other types' lists were read;
                                  // when not, nothing was merged or saved
};

// Runs the merge of the drop that left the registration state at kMerge: reads
// BkList\BkList.tmp, writes "　重複登録リスト.txt" (or deletes it), shows the closing
// message, saves the list of state.current_type. When BkList\BkList.tmp or another type's
// list exists but cannot be read, shows the not-read message naming it and saves nothing.
// Ends with the registration state at 0 and any delete request that came meanwhile
// discarded.
MergeResult merge_registration(RegistrationWork& state, const RegistrationServices& services);

}  // namespace bk::registration
