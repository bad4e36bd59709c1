// Fuzz target: the character walk of code page 932 text that every path search, cut and wrap
// goes through. Input: the first byte is a width, the rest the text. The real backslashes
// found are exactly the one-byte characters 5C (never the trail byte of 表 or ソ, never inside
// an escape); a cut ends on a character boundary and is the longest that fits; the wrapped
// lines are the text without its line feeds, cut only between characters, each within the
// width unless it is one character longer than that.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "text/sjis.h"

namespace {

using fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t width = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<bool> boundary = fuzz::boundaries(text);

  std::vector<std::size_t> expected;
  for (std::size_t i = 0; i < text.size(); i += fuzz::char_at(text, i)) {
    check(bk::text::char_length_at(text, i) == fuzz::char_at(text, i));
    if (text[i] == '\\') expected.push_back(i);
  }
  check(bk::text::backslash_positions(text) == expected);
  check(bk::text::last_backslash(text) ==
        (expected.empty() ? std::string_view::npos : expected.back()));
  check(bk::text::next_backslash(text, width) == [&] {
    for (const std::size_t at : expected) {
      if (at >= width) return at;
    }
    return std::string_view::npos;
  }());
  check(bk::text::ends_with_backslash(text) ==
        (!expected.empty() && expected.back() + 1 == text.size()));

  const std::size_t cut = bk::text::cut_length(text, width);
  check(cut <= width && cut <= text.size() && boundary[cut]);
  if (cut < text.size()) check(cut + fuzz::char_at(text, cut) > width);

  // Wrapped lines against the text: line feeds end a line and are dropped, nothing else is.
  std::string joined;
  std::string without_line_feeds;
  for (const char c : text) {
    if (c != '\n') without_line_feeds += c;
  }
  std::size_t at = 0;  // position in the text of the next line's first byte
  for (const std::string& line : bk::text::wrap(text, width)) {
    check(at < text.size() && boundary[at] && text.substr(at, line.size()) == line);
    at += line.size();
    check(boundary[at]);
    if (line.size() > width) check(fuzz::char_at(line, 0) == line.size());
    if (at < text.size() && text[at] == '\n') {
      ++at;
    } else {
      // Broken for the width: the next character would not have fitted.
      check(!line.empty() && (at == text.size() || line.size() + fuzz::char_at(text, at) > width));
    }
    joined += line;
  }
  check(at == text.size());
  check(joined == without_line_feeds);
  return 0;
}
