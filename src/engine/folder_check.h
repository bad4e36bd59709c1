// The folder check of one folder group of a mirror or differential list: new and changed
// files of the registered folder queued in the add list.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/folder_listing.h"
#include "engine/list_walk.h"

namespace bk::engine {

// `folder_field` is the group's folder field, `group_start` the offset of its first line in
// the list text; `source` and `destination` are the listings of the source and destination
// folders, kept true by the first pass. Writes "(ADD)" lines when free space runs out.
void check_folder(ListWalk& walk, std::string_view folder_field, std::size_t group_start,
                  const FolderListing& source, const FolderListing& destination);

}  // namespace bk::engine
