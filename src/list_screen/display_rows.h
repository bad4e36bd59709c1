// The rows the list screen shows for a list text: one folder row per folder group, then one
// file row per line of the group, with their name and size texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/list_text.h"

namespace bk::list_screen {

// Bytes of the fixed row fields the list view copies its texts from, NUL included.
inline constexpr std::size_t kRowNameBufferSize = 780;
inline constexpr std::size_t kRowSizeBufferSize = 12;

enum class RowKind { kFolder, kFile };

struct DisplayRow {
  RowKind kind = RowKind::kFile;
  std::string name;  // folder row: folder field and "\"; file row: two full-width spaces, name
  std::string size;  // folder row: empty; file row: the size text
  // The line the row shows: its offset in the list text and its index among the text's
  // well-formed lines. A folder row names the first line of its group.
  std::size_t line_offset = 0;
  int line_index = 0;
};

struct DisplayRows {
  std::vector<DisplayRow> rows;
  int line_count = 0;          // well-formed lines shown
  int folder_count = 0;        // folder rows
  int displayed_file_lines = 0;  // file rows that are not folder-only lines
};

// The rows of `list` in text order. A new group starts where the folder field differs from
// the previous line's; damaged lines are left out. Name texts longer than the row field
// holds are cut on a character boundary.
DisplayRows build_display_rows(const store::ListText& list);

// "1023 bytes", "1.50 KB", ... "9.09 TB": the size column's text for a size field.
std::string size_text(std::uint64_t size);

// The same scale with another unit for whole bytes and `padding` after it: the status
// line's size total ("B", spaces) and the free space of the destination's drive.
std::string scaled_size_text(std::uint64_t size, const char* byte_unit,
                             std::string_view padding = {});

// The header of the name column for the list whose first line has type `type`; "..." for
// a byte that is no type digit (an empty list).
std::string list_header_text(char type);

// The type digit of the first well-formed line of `list`, or 0 when it has none.
char first_line_type(const store::ListText& list);

}  // namespace bk::list_screen
