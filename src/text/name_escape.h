// The escape that carries a character without a code page 932 form inside a CP932 name.
//
// A name is kept as CP932 bytes everywhere in the suite. A character that code page 932
// cannot hold exactly travels as a fixed-length ASCII escape that starts with '?', a byte
// that no Windows name contains and that is never a trail byte:
//
//   ?uXXXX    one UTF-16 unit U+0000..U+FFFF (a lone surrogate too), 4 upper-case hex digits
//   ?UXXXXXX  one code point U+10000..U+10FFFF (a surrogate pair), 6 upper-case hex digits
//
// "Café" is "Caf?u00E9", "x😀" is "x?U01F600". Only this form is well-formed: lower-case
// digits, other lengths and ?U below U+10000 are not. Which characters a platform escapes
// (and so which escapes it takes back) is the platform layer's rule; this module only knows
// the form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bk::text {

constexpr char kEscapeMark = '?';
constexpr std::size_t kUnitEscapeLength = 6;        // ?uXXXX
constexpr std::size_t kCodePointEscapeLength = 8;   // ?UXXXXXX

// Length of the well-formed escape that starts at `pos` (6 or 8), 0 when none starts there.
std::size_t escape_length_at(std::string_view text, std::size_t pos);

// The code point of the well-formed escape at `pos` and its length; 0 (and `code_point`
// untouched) when none starts there.
std::size_t read_escape(std::string_view text, std::size_t pos, char32_t& code_point);

// Appends the escape of `code_point` (at most U+10FFFF): ?uXXXX up to U+FFFF, else ?UXXXXXX.
void append_escape(std::string& out, char32_t code_point);

// True for a UTF-16 high (lead) or low (trail) surrogate.
constexpr bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Walks `text` as runs of plain bytes and escapes, calling `plain(std::string_view run)` for
// each run between escapes and `escape(char32_t code_point)` for each escape; either may
// return false to stop the walk. False when a call did, when a '?' starts no well-formed
// escape, or when a high surrogate escape is directly followed by a low surrogate escape
// (that pair is written as one ?U escape, so the two-escape spelling is not the name's).
template <class Plain, class Escape>
bool walk_escapes(std::string_view text, Plain&& plain, Escape&& escape) {
  std::size_t start = 0;
  bool after_high_surrogate = false;
  for (;;) {
    const std::size_t mark = text.find(kEscapeMark, start);
    const std::size_t run_end = mark == std::string_view::npos ? text.size() : mark;
    if (run_end > start) {
      if (!plain(text.substr(start, run_end - start))) return false;
      after_high_surrogate = false;
    }
    if (mark == std::string_view::npos) return true;
    char32_t code_point = 0;
    const std::size_t length = read_escape(text, mark, code_point);
    if (length == 0) return false;
    if (after_high_surrogate && is_low_surrogate(code_point)) return false;
    if (!escape(code_point)) return false;
    after_high_surrogate = is_high_surrogate(code_point);
    start = mark + length;
  }
}

}  // namespace bk::text
