// Within-type duplicate removal: lines of one list that would be copied onto the same
// destination file (equal within-type keys: the drive letter does not count, and keys
// compare as the file system compares names, see list_keys.h).
#pragma once

#include <functional>
#include <string>

#include "store/list_text.h"

namespace bk::store {

// Shows a message to the user (the message dialog in its plain mode).
using DuplicateMessageHook = std::function<void(const std::string& message)>;

struct DuplicateRemoval {
  int removed_lines = 0;          // all lines removed, marked ones included
  int duplicate_file_lines = 0;   // file lines removed because their key repeated
};

// Sorts the list, keeps of every set of file lines with one within-type key only the first
// in sorted order (wherever the others sort), and removes them together with every line
// already marked '0'. Lines marked '0' never keep a key, so they cannot take a live line
// with them. A folder-only line goes only when the same folder of the same drive came
// before it (its cross-type key repeats), and is not counted as a file line. Damaged lines (see remove_marked_lines in
// list_sort.h) are no keys and stay as they are. Leaves the text sorted with line count,
// record width and folder count set.
// When `show_message` is set (only while a registration is in progress) and file lines
// were dropped as duplicates, calls it once with within_type_duplicate_message. Cannot fail.
DuplicateRemoval remove_within_type_duplicates(ListText& list,
                                               const DuplicateMessageHook& show_message);

// The message for `file_lines` dropped duplicates.
std::string within_type_duplicate_message(int file_lines);

}  // namespace bk::store
