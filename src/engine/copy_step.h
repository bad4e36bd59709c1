// The copy step: one source file copied to its destination path with progress and abort,
// the copy getting the source's last-write time, and reported when it fails.
//
// A copy over an existing copy goes to a temporary name in the same folder and replaces the
// old copy only when it is whole and carries its write time, so a failed or cancelled copy
// never costs the previous one. Only when the drive is too full for the temporary copy, and the new copy
// fits in the old one's place, is it copied over the old copy directly: a failure of that
// copy costs the old copy (an older version of a source that is still there).
#pragma once

#include <string>

#include "engine/list_walk.h"

namespace bk::engine {

struct CopyRequest {
  std::string source;
  std::string destination;
  bool replaces_existing = false;  // a copy is at the destination path already
  bool destination_is_link = false;  // what is at the destination path is a link
};

// Copies; the copy then has the source's content and last-write time. On failure (cancel
// included) writes the "(SYS)" copy line and returns false; an earlier copy at the
// destination path is then unchanged, except after a failed copy in place (above). A copy
// onto a link, or into a folder that lies behind a link below the destination folder, is
// refused with that line (access denied) and writes nothing.
bool copy_step(ListWalk& walk, const CopyRequest& request);

}  // namespace bk::engine
