// Parsing, keys and formatting of registration list lines.
#include "store/list_line.h"

#include <cstdio>
#include <cstring>

#include "store/list_texts.h"
#include "store/type_labels.h"
#include "text/sjis.h"

namespace bk::store {

namespace {

// Status digit and at least "C:" before the first TAB, so the within-type key offset
// always lies inside the line.
constexpr std::size_t kMinFirstTab = 3;

// Compares directly because a byte of a double-byte character can be negative as a char, a value
// isdigit must not be given.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Formats one line with a format whose arguments are a string, a type digit and a size.
bool append_formatted(std::string& out, const char* format, std::string_view path, char type,
                      std::uint64_t size) {
  const std::string path_text(path);
  const int length = std::snprintf(nullptr, 0, format, path_text.c_str(), type,
                                   static_cast<unsigned long long>(size));
  // A negative length is a formatting error; returning here leaves out as it was.
  if (length < 0) return false;
  const std::size_t start = out.size();
  // Makes room for the line and the zero snprintf puts after it; that zero is then cut off so the
  // next line can be appended directly.
  out.resize(start + static_cast<std::size_t>(length) + 1);
  std::snprintf(&out[start], static_cast<std::size_t>(length) + 1, format, path_text.c_str(),
                type, static_cast<unsigned long long>(size));
  out.resize(start + static_cast<std::size_t>(length));
  return true;
}

}  // namespace

// Valid only for a well-formed line, since neither the position nor the digits are checked here.
// The type digit sits at second_tab + 1, so the size starts one byte later; leading zeros add
// nothing, and a field ending in 042 goes 0, 4, 42.
std::uint64_t ListLine::size() const {
  std::uint64_t value = 0;
  for (std::size_t i = second_tab + 2; i < second_tab + 2 + kSizeDigits; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(bytes[i] - '0');
  }
  return value;
}

std::string ListLine::full_path() const {
  std::string path(folder());
  if (!is_folder_only()) {
    path += '\\';
    path += name();
  }
  return path;
}

// Every early return hands back the line with offset and bytes set but not marked well-formed, so
// a damaged line can still be located and kept. The tab positions are assigned only after all
// checks have passed.
ListLine parse_list_line(std::string_view bytes, std::size_t offset) {
  ListLine line;
  line.offset = offset;
  line.bytes = bytes;
  if (bytes.size() < kMinFirstTab + 1 + kLineTailLength) return line;
  if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) return line;
  // The search skips the status byte. In "1C:" followed by a TAB the tab is at index 3 and passes;
  // a tab at index 2 is refused.
  const std::size_t first = bytes.find('\t', 1);
  if (first == std::string_view::npos || first < kMinFirstTab) return line;
  const std::size_t second = bytes.find('\t', first + 1);
  if (second == std::string_view::npos) return line;
  // The last line of a text may lack its LF; it ends at the end of the text.
  const std::size_t tail = bytes.size() - (second + 1);
  const bool has_lf = bytes.back() == '\n';
  // The tail must have the exact length, so a third TAB or a CR before the LF makes the line
  // damaged, and the digit loop below cannot read past the end.
  if (tail != (has_lf ? kLineTailLength : kLineTailLength - 1)) return line;
  if (!is_type_digit(bytes[second + 1])) return line;
  for (std::size_t i = second + 2; i < second + 2 + kSizeDigits; ++i) {
    if (!is_digit(bytes[i])) return line;
  }
  line.first_tab = first;
  line.second_tab = second;
  line.well_formed = true;
  return line;
}

// Overwrites exactly kSizeDigits characters, so the text keeps its length and the offsets of other
// lines stay valid. The caller must pass the position of the first size digit and a size that fits
// the field, as snprintf would cut off the last digits of a longer number.
void write_size_field(std::string& text, std::size_t size_field, std::uint64_t size) {
  char digits[kSizeDigits + 1];
  std::snprintf(digits, sizeof digits, kSizeFieldFormat, static_cast<unsigned long long>(size));
  text.replace(size_field, kSizeDigits, digits, kSizeDigits);
}

// Moves pos past the line even when it is damaged, so a loop over the text always ends. For "ab",
// LF, "cd", pos goes from 0 to 3 to 5, and the next call returns false.
bool next_list_line(std::string_view text, std::size_t& pos, ListLine& line) {
  if (pos >= text.size()) return false;
  const std::size_t lf = text.find('\n', pos);
  const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
  line = parse_list_line(text.substr(pos, end - pos), pos);
  pos = end;
  return true;
}

std::string tab_joined_path(std::string_view full_path) {
  std::string joined(full_path);
  // A plain byte search could hit the second byte of a double-byte character, which in code page
  // 932 can equal the backslash. A path without a backslash is returned unchanged.
  const std::size_t slash = text::last_backslash(joined);
  if (slash != std::string::npos) joined[slash] = '\t';
  return joined;
}

bool append_file_line(std::string& out, std::string_view folder_tab_name, char type,
                      std::uint64_t size) {
  // Checked before anything is appended, so a refused line leaves out unchanged.
  if (size > kMaxLineSize || !is_type_digit(type)) return false;
  return append_formatted(out, kFileLineFormat, folder_tab_name, type, size);
}

bool append_folder_only_line(std::string& out, std::string_view folder, char type) {
  if (!is_type_digit(type)) return false;
  return append_formatted(out, kFolderOnlyLineFormat, folder, type, 0);
}

bool append_added_line(std::string& out, std::string_view folder_tab_name, char type,
                       std::uint64_t size) {
  if (size > kMaxLineSize || !is_type_digit(type)) return false;
  return append_formatted(out, kAddedLineFormat, folder_tab_name, type, size);
}

}  // namespace bk::store
