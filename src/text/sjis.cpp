// Shift-JIS byte walking for paths and texts of code page 932.
#include "text/sjis.h"

#include "text/name_escape.h"

namespace bk::text {

// Steps through CP932 text by whole characters. char_length_at sets the step for the searches, the
// cut, the prefix test and the wrapping, so a change to what counts as one character reaches them
// all. Each walk has to begin on a character boundary, which is why they start at offset 0.
bool is_lead_byte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool is_trail_byte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::size_t char_length_at(std::string_view text, std::size_t pos) {
  const unsigned char byte = static_cast<unsigned char>(text[pos]);
  if (byte == kEscapeMark) {
    const std::size_t escape = escape_length_at(text, pos);
    return escape != 0 ? escape : 1;
  }
  if (pos + 1 < text.size() && is_lead_byte(byte) &&
      is_trail_byte(static_cast<unsigned char>(text[pos + 1]))) {
    return 2;
  }
  return 1;
}

std::size_t next_backslash(std::string_view path, std::size_t from) {
  // Walk from the start so that `from` itself is known to be a character boundary.
  for (std::size_t i = 0; i < path.size(); i += char_length_at(path, i)) {
    if (i >= from && path[i] == '\\') return i;
  }
  return std::string_view::npos;
}

std::vector<std::size_t> backslash_positions(std::string_view path) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < path.size(); i += char_length_at(path, i)) {
    if (path[i] == '\\') found.push_back(i);
  }
  return found;
}

std::size_t last_backslash(std::string_view path) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); i += char_length_at(path, i)) {
    // Searching from the end would not do: a 5C met there may be a trail byte, which only the
    // bytes before it can tell.
    if (path[i] == '\\') last = i;
  }
  return last;
}

std::size_t cut_length(std::string_view text, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i + char_length_at(text, i);
    // For 41 95 5C and a limit of 2, the second character would end at 3, so the cut is at 1.
    if (next > max_bytes) break;
    i = next;
  }
  return i;
}

bool ends_with_backslash(std::string_view text) {
  // The empty test is needed: without a backslash the search gives npos, and size() - 1 of an
  // empty text wraps to that same value.
  return !text.empty() && last_backslash(text) == text.size() - 1;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size();) {
    const std::size_t length = char_length_at(prefix, i);
    if (length > 1) {
      // The size check above keeps this range inside `text` too, as both sides use the same
      // offset.
      if (text.compare(i, length, prefix.substr(i, length)) != 0) return false;
    } else {
      const auto fold = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      };
      if (fold(text[i]) != fold(prefix[i])) return false;
    }
    i += length;
  }
  return true;
}

std::vector<std::string> wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    std::size_t n = char_length_at(text, i);
    // A character wider than `width` goes onto an empty line as it is, so no blank line is put out
    // before it.
    if (line.size() + n > width && !line.empty()) {
      lines.push_back(line);
      line.clear();
    }
    line.append(text.substr(i, n));
    i += n;
  }
  // A final LF adds no further line: "a\n" gives one line, "a\n\n" gives "a" and an empty one.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace bk::text
