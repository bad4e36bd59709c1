// The line table shared by the sorts and the duplicate removal (not for other users).
#pragma once

#include <string>
#include <vector>

#include "store/list_line.h"
#include "store/list_text.h"

namespace bk::store::detail {

// A line the list operations read keys and status from: well-formed, with status '0', '1'
// or '2' and a folder field that starts with a drive letter and a colon followed by a
// backslash (or, for a drive's root, by the TAB). Every other line is damaged: it is no
// key, is never marked or removed, and stays as it is.
bool is_key_line(const ListLine& line);

// Every line of `bytes` (damaged ones too) as views into it, in ascending order.
std::vector<ListLine> sorted_lines(const std::string& bytes);

// The lines in table order as one text, each ending with LF, leaving out line i when
// drop[i] is set (an empty `drop` keeps all).
std::string join_lines(const std::vector<ListLine>& lines, std::size_t size_hint,
                       const std::vector<bool>& drop);

// Sets the folder count of a sorted list text.
void count_folder_groups(ListText& list);

}  // namespace bk::store::detail
