// The delete pass of a mirror list: destination folders whose source folder is gone are
// deleted for good, with everything in them.
#pragma once

#include "engine/list_walk.h"

namespace bk::engine {

// Deletes every folder of the delete list. A folder that is not strictly inside the
// destination folder is never touched, nor one at or above a folder that any list of the
// destination (all five types) still registers; when one of those lists cannot be read,
// nothing is deleted. Failures are not reported.
void run_delete_pass(ListWalk& walk);

}  // namespace bk::engine
