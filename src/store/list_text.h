// The in-memory registration list: the file's bytes with the counts every user shares.
//
// One list text is held at a time (the list shown, registered into or run). Lines are
// whole list lines in file order; the bytes are exactly what is written on save. Damaged
// lines stay in `bytes` but are left out of every count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bk::store {

struct ListText {
  std::string bytes;     // the lines, each ending with LF
  int line_count = 0;    // well-formed lines, folder-only lines included
  int record_width = 0;  // longest line (LF included) plus 4; what a record sort would need
  int folder_count = 0;  // folder groups, set by folder_sort (list_sort.h)

  bool empty() const { return bytes.empty(); }
};

// A list text over `bytes` with line count and record width set (folder count 0). The CR of
// a CR LF line end is cut (a file edited elsewhere), and a last line without LF (a file cut
// short) gets its LF, so the text is whole LF lines.
ListText make_list_text(std::string bytes);

// Sets line count and record width from the bytes (after lines were appended or marked).
void recount_lines(ListText& list);

// Sum of the size fields of the well-formed lines of `bytes` (folder-only lines add 0).
// Exact; saturates at the largest 64-bit value instead of wrapping.
std::uint64_t size_total_of(std::string_view bytes);

// Number of well-formed lines of `bytes` that are not folder-only lines.
int file_line_count_of(std::string_view bytes);

}  // namespace bk::store
