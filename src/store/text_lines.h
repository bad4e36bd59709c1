// Walking a whole-file text line by line, the way every reader of the data files does.
#pragma once

#include <cstddef>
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

}  // namespace bk::store
