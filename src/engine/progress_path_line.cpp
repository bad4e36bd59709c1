// Shortening of the path line, walking Shift-JIS characters through the text helpers.
#include "engine/progress_path_line.h"

#include "engine/progress_texts.h"
#include "text/sjis.h"

namespace bk::engine {

// Shortens a long path to fit one line of fixed width and pads texts with spaces. The loop moves
// one whole character at a time: head characters are copied, the first one past the head adds the
// dots, and only tail characters follow. Padding is a separate step left to the caller.
std::string progress_path_line(std::string_view text, int line_width) {
  const long n = static_cast<long>(text.size());
  if (n < line_width - 2L) return std::string(text);

  // With line_width 100 and n 150, the head is bytes 0 to 75 and the tail bytes 131 to 149, so 76
  // + 3 + 19 = 98 bytes.
  const long head_end = line_width - 24L;
  const long tail_start = n - 19L;
  std::string line;
  bool shortened = false;
  for (std::size_t pos = 0; pos < text.size();) {
    if (text::is_lead_byte(static_cast<unsigned char>(text[pos])) && pos + 1 == text.size()) {
      break;
    }
    const std::size_t length = text::char_length_at(text, pos);
    const long start = static_cast<long>(pos);
    const long end = static_cast<long>(pos + length);
    if (start < head_end) {
      line.append(text.substr(pos, length));
    } else {
      if (!shortened) {
        line += kPathLineEllipsis;
        shortened = true;
      }
      if (end > tail_start) line.append(text.substr(pos, length));
    }
    pos += length;
  }
  return line;
}

std::string pad_with_spaces(std::string_view text, int width) {
  std::string padded(text);
  // The signed comparison skips a negative width and keeps the unsigned subtraction from wrapping.
  if (static_cast<long>(padded.size()) < width) padded.append(width - padded.size(), ' ');
  return padded;
}

}  // namespace bk::engine
