// Walking a whole-file text line by line, the way every reader of the data files does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bk::store {

// The line that starts at `pos`, without its LF, and moves `pos` past the LF (to the end
// of `text` for a last line without LF). Returns false when `pos` is already at the end.
// Lines of any length are whole: nothing is split at a buffer size.
inline bool next_line(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  const std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) {
    line = text.substr(pos);
    pos = text.size();
  } else {
    line = text.substr(pos, end - pos);
    pos = end + 1;
  }
  return true;
}

// `line` cut at its first CR (files edited elsewhere may have CR LF line ends).
inline std::string_view cut_at_cr(std::string_view line) {
  const std::size_t cr = line.find('\r');
  return cr == std::string_view::npos ? line : line.substr(0, cr);
}

// Removes the CRs of every CR LF line end of `bytes` (a run of them, CR CR LF too, so that a
// line reads the same before and after it is written back with LF; and CRs that end the text,
// the line end of a last line that lost its LF): a file edited elsewhere reads as the LF lines
// the suite writes. Other CR bytes stay. A text without CR is left untouched, without a copy.
inline void cut_cr_before_lf(std::string& bytes) {
  std::size_t cr = bytes.find('\r');
  if (cr == std::string::npos) return;
  std::size_t written = cr;
  std::size_t i = cr;
  while (i < bytes.size()) {
    if (bytes[i] != '\r') {
      bytes[written++] = bytes[i++];
      continue;
    }
    std::size_t run_end = i;
    while (run_end < bytes.size() && bytes[run_end] == '\r') ++run_end;
    const bool line_end = run_end == bytes.size() || bytes[run_end] == '\n';
    if (!line_end) {
      while (i < run_end) bytes[written++] = bytes[i++];
    }
    i = run_end;
  }
  bytes.resize(written);
}

}  // namespace bk::store
