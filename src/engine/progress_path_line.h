// The path line of the progress window: a long path shortened in its middle with "...".
#pragma once

#include <string>
#include <string_view>

namespace bk::engine {

// The path line for `text` at `line_width` characters. A text shorter than line_width - 2
// bytes is shown whole; a longer one keeps the characters that start before byte
// line_width - 24, then "...", then the characters that end after byte n - 19 (about
// line_width - 2 bytes in all). A double-byte character is never split; a lone lead byte
// at the very end is dropped.
std::string progress_path_line(std::string_view text, int line_width);

// `text` padded with spaces to `width` bytes (a longer text is returned unchanged).
std::string pad_with_spaces(std::string_view text, int width);

}  // namespace bk::engine
