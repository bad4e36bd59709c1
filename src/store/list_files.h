// The registration list files: their names, loading, saving (or deleting when empty), and
// the totals over a destination's five files.
//
// Paths are relative to the program folder ("BkList\E鏡3.ini"); every rewrite goes
// through rewrite_data_file (template copy, write beside, one-step replace), so a failed
// save leaves the previous file whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error_codes.h"
#include "store/list_text.h"

namespace bk::store {

// "BkList\<drive><folder><type>.ini". `folder` is the destination folder name as the
// destination table holds it; `type` is '1'..'5'.
std::string list_file_name(char drive, std::string_view folder, char type);

// Replaces `list` with the file's content, line count and record width set. A missing
// file (or missing folder) gives an empty list and succeeds. Returns false, with `list`
// empty and `error` set, when the file exists but cannot be read: the caller must then not
// save over it.
bool load_list(const std::string& path, ListText& list, platform::ErrorCode& error);

// Writes `list.bytes` as the whole file, or deletes the file when the list is empty (a
// file that is already missing is fine). Returns false with `error` set when the write or
// the deletion fails; after a failed write the previous file is unchanged.
bool save_list(const std::string& path, const ListText& list, platform::ErrorCode& error);

// Sum of the size fields of the five list files of a destination; missing or unreadable
// files and damaged lines add nothing. Cannot fail.
std::uint64_t destination_size_total(char drive, std::string_view folder);

struct DestinationLines {
  int file_lines = 0;                 // file lines of all five files (no folder-only lines)
  std::array<bool, 5> present{};      // [type - '1']: the type's file exists
};

// File-line count and presence of each type's file for a destination. Cannot fail: an
// unreadable file counts as present with no lines.
DestinationLines destination_file_lines(char drive, std::string_view folder);

}  // namespace bk::store
