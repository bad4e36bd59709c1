// Links inside a destination folder (junctions, symbolic links, mount points): what lies
// behind one is not this destination's, so no run creates, copies or deletes through one.
//
// The destination folder itself and the folders above it are the user's choice and are
// taken as they are; every folder strictly below it on the way to a path is looked at.
#pragma once

#include <string_view>

#include "engine/destination_paths.h"

namespace bk::engine {

// True when a folder on the way to `path` (a path under `destination`'s folder; a folder
// path may end with a backslash, which then counts as on the way), strictly below the
// destination folder and `path` itself left out, is a link; also when `path` does not lie
// below the destination folder. A link at `path` itself may be removed as a link: deleting
// it never reaches what it points at. The first folder that is missing ends the test, since
// nothing below it exists yet.
bool passes_through_link(const Destination& destination, std::string_view path);

}  // namespace bk::engine
