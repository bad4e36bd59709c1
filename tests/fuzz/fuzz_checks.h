// What the fuzz targets check paths and texts against, written apart from src/text on
// purpose: a property read through the helpers under test could not catch their faults.
//
// A character of code page 932 text here is: a well-formed escape ?uXXXX or ?UXXXXXX (upper-case
// hex, ?U from U+10000 to U+10FFFF), a lead byte (81-9F, E0-FC) followed by a trail byte
// (40-7E, 80-FC), or else one byte. A real backslash is a one-byte character 5C.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline void check(bool condition) {
  if (!condition) std::abort();
}

inline bool lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool trail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

inline int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the well-formed escape at `pos`, or 0.
inline std::size_t escape_at(std::string_view s, std::size_t pos) {
  if (pos + 1 >= s.size() || s[pos] != '?') return 0;
  const std::size_t length = s[pos + 1] == 'u' ? 6 : s[pos + 1] == 'U' ? 8 : 0;
  if (length == 0 || pos + length > s.size()) return 0;
  unsigned long value = 0;
  for (std::size_t i = pos + 2; i < pos + length; ++i) {
    if (hex(s[i]) < 0) return 0;
    value = value * 16 + static_cast<unsigned long>(hex(s[i]));
  }
  if (length == 8 && (value < 0x10000 || value > 0x10FFFF)) return 0;
  return length;
}

inline std::size_t char_at(std::string_view s, std::size_t pos) {
  if (const std::size_t e = escape_at(s, pos)) return e;
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  if (lead(c) && pos + 1 < s.size() && trail(static_cast<unsigned char>(s[pos + 1]))) return 2;
  return 1;
}

// [i] true where a character starts, [size] true as well.
inline std::vector<bool> boundaries(std::string_view s) {
  std::vector<bool> at(s.size() + 1, false);
  for (std::size_t i = 0; i < s.size(); i += char_at(s, i)) at[i] = true;
  at[s.size()] = true;
  return at;
}

// The parts of `path` between its real backslashes ("E:\a\" gives "E:", "a", "").
inline std::vector<std::string_view> parts_of(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); i += char_at(path, i)) {
    if (path[i] == '\\') {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(path.substr(start));
  return parts;
}

inline bool is_drive(std::string_view part) {
  return part.size() == 2 && part[1] == ':' &&
         ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

// A part that names one entry of the folder it is in: not empty; not only dots and spaces,
// which Windows drops from a name's end ("." ".." ". ." name the folder or its parent); no
// colon (a drive or a stream of another file), slash or control byte; and no lead byte
// without its trail byte (the backslash after it would become its trail byte).
inline bool plain_part(std::string_view part) {
  if (part.empty()) return false;
  bool only_dots_and_spaces = true;
  for (std::size_t i = 0; i < part.size(); i += char_at(part, i)) {
    const unsigned char c = static_cast<unsigned char>(part[i]);
    if (char_at(part, i) != 1) {
      only_dots_and_spaces = false;
      continue;
    }
    if (c < 0x20 || c == ':' || c == '/' || c == '\\' || lead(c)) return false;
    if (c != '.' && c != ' ') only_dots_and_spaces = false;
  }
  return !only_dots_and_spaces;
}

// True when `path` is `folder`'s parts followed by `extra` (or, with extra = 0, at least one)
// more parts, each a plain part; an empty last part is allowed only with `trailing_backslash`.
inline bool stays_below(std::string_view path, std::string_view folder, std::size_t extra = 0,
                        bool trailing_backslash = false) {
  const std::vector<std::string_view> outer = parts_of(folder);
  std::vector<std::string_view> inner = parts_of(path);
  if (trailing_backslash) {
    if (!inner.back().empty()) return false;
    inner.pop_back();
  }
  if (inner.size() <= outer.size()) return false;
  if (extra != 0 && inner.size() != outer.size() + extra) return false;
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (inner[i] != outer[i]) return false;
  }
  for (std::size_t i = outer.size(); i < inner.size(); ++i) {
    if (!plain_part(inner[i])) return false;
  }
  return true;
}

// True when `path` is a drive ("C:") followed by plain parts only ("C:\a\b"); with
// `trailing_backslash` it ends with one more, empty, part ("C:\a\").
inline bool drive_path(std::string_view path, bool trailing_backslash = false) {
  std::vector<std::string_view> parts = parts_of(path);
  if (trailing_backslash) {
    if (parts.size() < 2 || !parts.back().empty()) return false;
    parts.pop_back();
  }
  if (!is_drive(parts.front())) return false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!plain_part(parts[i])) return false;
  }
  return true;
}

// `text` as the readers of BkList files give it: every CR of a run that ends a line (before
// an LF, or at the very end) left out, every other byte kept.
inline std::string without_line_end_crs(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      std::size_t end = i;
      while (end < text.size() && text[end] == '\r') ++end;
      if (end == text.size() || text[end] == '\n') {
        i = end - 1;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The first line of `input` (without its LF) and the rest after it.
inline std::string_view take_line(std::string_view& input) {
  const std::size_t lf = input.find('\n');
  const std::string_view line = input.substr(0, lf);
  input = lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);
  return line;
}

}  // namespace fuzz
