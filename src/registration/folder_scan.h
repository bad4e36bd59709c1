// The folder scan of a drop: the dropped folder (and for types '3' and '5' every subfolder,
// parents first) collected into BkList\DirList.tmp, then each collected folder's files
// registered, or a folder-only line for a folder from which no file was registered.
//
// Names that begin with a dot are passed over everywhere. One message is dispatched per
// 101 entries walked or folders listed (the counter runs on across scans); meanwhile a
// click on the abort label clears the continue flag, which ends the walk at the next entry
// of every level. The folders collected until then are still listed.
#pragma once

#include <string>

#include "registration/drop_session.h"
#include "registration/registration_services.h"
#include "registration/registration_state.h"

namespace bk::registration {

// Entries (walked entries and listed folders) after which one message is dispatched.
inline constexpr int kScanThrottleLimit = 100;

// Scans `folder` (a dropped folder, no trailing backslash) into `session`.
void scan_dropped_folder(DropSession& session, RegistrationWork& state,
                         const RegistrationServices& services, const std::string& folder);

}  // namespace bk::registration
