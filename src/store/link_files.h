// The registration list files of linked destinations: a link target's five files are copies
// of its source's, refreshed by the link propagation; a rename copies a destination's files
// to a new name; deleting a link target deletes its files.
//
// Destinations are destination texts ("E:\鏡"): the drive letter is the first byte, the
// folder name starts at the fourth. Every copy is a whole-file rewrite (template copy,
// write beside, one-step replace) of the source's exact bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/error_codes.h"

namespace bk::store {

// "BkList\<drive><folder><type>.ini" of a destination text; `type` is '1'..'5'. Empty for an
// empty text.
std::string destination_list_file(std::string_view destination, char type);

// For every link record in order and each type '1'..'5': the source's list file is copied
// over the target's, or the target's is deleted when the source has none. Goes on past
// failures; a source file that exists but cannot be read leaves the target's file as it is.
// Records without " > " are skipped. False with `error` set (the first failure) when any
// copy or deletion failed.
bool propagate_links(const std::vector<std::string>& links, platform::ErrorCode& error);

// Rename: each existing list file of `from` is copied over the same type's file of `to`; a
// type `from` has no file for leaves `to`'s file unchanged. False with `error` set (the
// first failure) when any copy failed; the other types are still copied.
bool copy_destination_lists(std::string_view from, std::string_view to,
                            platform::ErrorCode& error);

// Deletes the five list files of a destination; missing files are fine. False with `error`
// set when an existing file could not be deleted; the other types are still deleted.
bool delete_destination_lists(std::string_view destination, platform::ErrorCode& error);

}  // namespace bk::store
