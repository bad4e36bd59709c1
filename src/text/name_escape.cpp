// Reading and writing the ?uXXXX / ?UXXXXXX escapes of names.
#include "text/name_escape.h"

namespace bk::text {

namespace {

// Parses and writes the fixed-length hex escapes. read_escape alone decides what is well-formed,
// and escape_length_at asks it and drops the value, so measuring and decoding cannot disagree.
// append_escape splits the two forms at the same 0xFFFF border that read_escape enforces.
constexpr char kUnitLetter = 'u';
constexpr char kCodePointLetter = 'U';
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Upper-case hex only: one spelling per character, so equal names are equal bytes.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool read_hex(std::string_view digits, char32_t& value) {
  value = 0;
  for (const char c : digits) {
    const int v = hex_value(c);
    if (v < 0) return false;
    // read_escape passes at most six digits, so the value needs no more than 24 bits and the shift
    // loses nothing.
    value = (value << 4) | static_cast<char32_t>(v);
  }
  return true;
}

void append_hex(std::string& out, char32_t value, int digits) {
  // Highest digit first: with 4 digits the shift runs 12, 8, 4, 0, so 0xE9 becomes 00E9.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

}  // namespace

std::size_t read_escape(std::string_view text, std::size_t pos, char32_t& code_point) {
  if (pos + 1 >= text.size() || text[pos] != kEscapeMark) return 0;
  const char letter = text[pos + 1];
  const std::size_t length = letter == kUnitLetter        ? kUnitEscapeLength
                             : letter == kCodePointLetter ? kCodePointEscapeLength
                                                          : 0;
  if (length == 0 || pos + length > text.size()) return 0;
  char32_t value = 0;
  if (!read_hex(text.substr(pos + 2, length - 2), value)) return 0;
  // Keeps one spelling per character: ?U0000E9 is refused because ?u00E9 already says it.
  if (letter == kCodePointLetter && (value < 0x10000 || value > 0x10FFFF)) return 0;
  code_point = value;
  return length;
}

std::size_t escape_length_at(std::string_view text, std::size_t pos) {
  char32_t ignored = 0;
  return read_escape(text, pos, ignored);
}

void append_escape(std::string& out, char32_t code_point) {
  out += kEscapeMark;
  if (code_point <= 0xFFFF) {
    out += kUnitLetter;
    append_hex(out, code_point, 4);
  } else {
    out += kCodePointLetter;
    append_hex(out, code_point, 6);
  }
}

}  // namespace bk::text
