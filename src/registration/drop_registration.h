// The drop of files or folders on a type zone of the list screen: every dropped item checked
// against the zone's type, files and scanned folders written as new lines to
// BkList\BkList.tmp, problems to the error report; the registration state then asks the
// main loop for the merge, or returns to idle when nothing was written.
#pragma once

#include <string>
#include <vector>

#include "registration/registration_services.h"
#include "registration/registration_state.h"

namespace bk::registration {

enum class DropOutcome {
  kIgnored,             // on no type zone, a registration runs or a message is open
  kDriveNotRecognised,  // the destination drive did not answer; nothing changed
  kListNotRead,         // the zone's list file exists but cannot be read; nothing changed
  kNothingWritten,      // every item was refused; registration state 0
  kMergePending,        // new lines wait for the merge; registration state 3
};

// True when a drop on `zone` ('1'..'5', 0 when the drop point is over no type zone) is
// handled now: it is a type zone, no registration runs and no message of the list screen
// is open (the scan, the merge and every message dialog dispatch messages, so a drop can
// arrive during one; the step that waits would then go on with a type and a list changed
// under it).
bool drop_accepted(const RegistrationWork& state, char zone);

// Handles the dropped `paths` (in the order the shell gave them) on the type zone `zone`,
// the one under the drop point. Messages go through services.ask as they occur; the status
// line shows the abort label and the scan's progress; the list display shows the zone's
// list from the start.
DropOutcome register_drop(RegistrationWork& state, char zone,
                          const std::vector<std::string>& paths,
                          const RegistrationServices& services);

}  // namespace bk::registration
