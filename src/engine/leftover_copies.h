// Temporary copies that an interrupted run left behind (a copy is written under a
// temporary name and only then replaces the old copy): recognised by their name and
// removed where a later run works in their folder.
#pragma once

#include <string>
#include <string_view>

namespace bk::engine {

// True for a name the copy step writes a copy under: "~$bk" + a number + ".tmp".
bool is_pending_copy_name(std::string_view name);

// Deletes the leftover copy at `path`. False when it stays: a copy still open by a running
// program cannot be deleted.
bool remove_leftover_copy(const std::string& path);

}  // namespace bk::engine
