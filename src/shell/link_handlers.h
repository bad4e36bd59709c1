// The home screen's handlers of the source box, target box and link box, and the link
// propagation that keeps every link target's list files equal to its source's.
#pragma once

#include <string_view>

#include "dialog/ask.h"
#include "shell/shell_state.h"

namespace bk::shell {

// Source box: only tells the user when the picked source is itself a link target.
void check_link_source(const ShellState& state, const dialog::Ask& ask,
                       std::string_view source_entry);

// Target box: asks "連動化" or "名前変更" for the pair of picked entries. A link appends the
// record "source > target" and copies the source's list files to the target; a rename copies
// the source's existing list files over the target's and changes no table. True when the
// link list changed.
bool link_or_rename(ShellState& state, const dialog::Ask& ask, std::string_view source_entry,
                    std::string_view target_entry);

// Link box: after a question removes the link record and its target destination with the
// target's list files. True when the tables changed.
bool delete_link(ShellState& state, const dialog::Ask& ask, std::string_view record);

// Copies every link source's list files over its targets' (a type the source has no file for
// is deleted at the target). Run when a link is made and whenever the list screen ends. A
// record with a side that cannot name files is passed over.
void propagate_links(const ShellState& state);

}  // namespace bk::shell
