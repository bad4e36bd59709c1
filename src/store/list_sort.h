// Ordering a list text: the whole-line sort, the folder sort with its counts, and the
// removal of lines marked with status '0'.
//
// Lines are ordered as unsigned byte strings over the whole line, LF included. TAB sorts
// below every path byte, so a folder's lines stay together, a folder comes before its
// subfolders, and a folder-only line comes before the folder's file lines. Damaged lines
// take part in the order unchanged; a last line without LF gets one, so that no two lines
// ever run together.
#pragma once

#include "store/list_text.h"

namespace bk::store {

// Sorts the lines ascending and sets line count and record width. Cannot fail.
void sort_lines(ListText& list);

// The same order; also sets the folder count: the number of groups of consecutive
// well-formed lines with the same folder field. Cannot fail.
void folder_sort(ListText& list);

// Removes every line with status '0' and leaves the rest sorted, counts set. Damaged lines
// (not well-formed, an unknown status, or a folder field that does not start with a drive
// letter, a colon and a backslash) stay whatever their first byte. Returns the number of
// lines removed. Cannot fail.
int remove_marked_lines(ListText& list);

}  // namespace bk::store
