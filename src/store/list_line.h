// One line of a registration list: its fields, keys, validation and the formatters that
// write it.
//
// A well-formed line is: status digit, folder ("C:" for a drive's root), TAB, name (or the
// three bytes 0x08 of a folder-only line), TAB, type digit '1'..'5', 13 decimal digits of
// size, LF (a file's last line may have lost its LF: it ends with the file). The system
// only writes such lines; anything else found in a file is a damaged line, which counting
// and display skip and which sorting and saving keep unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bk::store {

inline constexpr char kStatusRemoved = '0';     // marked for removal (memory only)
inline constexpr char kStatusAdded = '1';       // found by a run, not copied yet
inline constexpr char kStatusRegistered = '2';  // the normal state of a stored line

inline constexpr std::size_t kSizeDigits = 13;
// Bytes after the second TAB: type digit, size digits, LF.
inline constexpr std::size_t kLineTailLength = 1 + kSizeDigits + 1;
// Offset of the within-type key: after status digit, drive letter, colon and backslash.
inline constexpr std::size_t kWithinTypeKeyOffset = 4;
// The largest size the 13-digit field can hold.
inline constexpr std::uint64_t kMaxLineSize = 9'999'999'999'999ULL;
inline constexpr char kFolderOnlyMark = '\b';

// True for the three status digits the system writes and acts on; a line with any other
// first byte is damaged.
inline bool is_known_status(char status) {
  return status == kStatusRemoved || status == kStatusAdded || status == kStatusRegistered;
}

// A view of one line of a list text. The views point into the text and live as long as it
// does unchanged.
struct ListLine {
  std::size_t offset = 0;   // where the line starts in the text
  std::string_view bytes;   // the whole line with its LF (a text's last line may lack it)
  bool well_formed = false;
  std::size_t first_tab = 0;   // offsets inside `bytes`; meaningful only when well_formed
  std::size_t second_tab = 0;

  // The accessors below require well_formed.
  char status() const { return bytes[0]; }
  char type() const { return bytes[second_tab + 1]; }
  std::string_view folder() const { return bytes.substr(1, first_tab - 1); }
  std::string_view name() const {
    return bytes.substr(first_tab + 1, second_tab - first_tab - 1);
  }
  // Folder without its drive letter, TAB, name: equal keys copy onto one destination file.
  std::string_view within_type_key() const {
    return bytes.substr(kWithinTypeKeyOffset, second_tab - kWithinTypeKeyOffset);
  }
  // Full folder, TAB, name: equal keys are the same source file.
  std::string_view cross_type_key() const { return bytes.substr(1, second_tab - 1); }
  std::uint64_t size() const;
  // Where the size digits stand in the text the line was parsed from.
  std::size_t size_field() const { return offset + second_tab + 2; }
  bool is_folder_only() const {
    return first_tab + 2 < second_tab && bytes[first_tab + 2] == kFolderOnlyMark;
  }
  // The source path: folder, backslash, name (folder-only line: the folder alone).
  std::string full_path() const;
};

// Parses one line (`bytes` up to and including its LF, or the unterminated rest of a
// text, which is taken as ended by the end of the text). Never fails: a line that does not
// match the format comes back with well_formed false.
ListLine parse_list_line(std::string_view bytes, std::size_t offset = 0);

// Gives the line that starts at `pos` of `text` and moves `pos` past it. Returns false at
// the end of the text. Every byte of the text belongs to exactly one line.
bool next_list_line(std::string_view text, std::size_t& pos, ListLine& line);

// `full_path` with its last real backslash (lead-byte aware) turned into TAB: the first
// argument of the file line formats ("C:\a.txt" gives "C:<TAB>a.txt"). A path without a
// backslash comes back unchanged.
std::string tab_joined_path(std::string_view full_path);

// Writes `size` (at most kMaxLineSize) as the 13 digits at `size_field` of `text`.
void write_size_field(std::string& text, std::size_t size_field, std::uint64_t size);

// Appends a file line "2<folder TAB name>\t<type><size>\n" to `out`. Returns false and
// appends nothing when `size` exceeds kMaxLineSize (the field has 13 digits) or `type`
// is not '1'..'5'.
bool append_file_line(std::string& out, std::string_view folder_tab_name, char type,
                      std::uint64_t size);

// Appends a folder-only line for `folder` (no trailing backslash; "C:" for a root) to
// `out`. Returns false and appends nothing when `type` is not '1'..'5'.
bool append_folder_only_line(std::string& out, std::string_view folder, char type);

// Appends a run's added-file line (status '1') to `out`. Same refusals as
// append_file_line.
bool append_added_line(std::string& out, std::string_view folder_tab_name, char type,
                       std::uint64_t size);

}  // namespace bk::store
