// Shift-JIS (code page 932) byte walking: the one place that knows lead and trail bytes.
//
// A backslash (0x5C) or another ASCII value can be the trail byte of a double-byte
// character (表 is 95 5C, ソ is 83 5C), so every search for a path separator and every
// cut of a text walks characters, never single bytes. An escape of text/name_escape.h
// ("?u00E9", a character without a CP932 form) is one character too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bk::text {

// True for a byte that starts a double-byte character in code page 932.
bool is_lead_byte(unsigned char byte);

// True for a byte that may follow a lead byte as the second byte of its character.
bool is_trail_byte(unsigned char byte);

// Bytes of the character that starts at `pos` (< text.size()): 6 or 8 for a well-formed
// escape, 2 for a lead byte followed by a trail byte, otherwise 1 (a lead byte at the end
// or before a byte that cannot be its trail byte counts as one byte, so it never swallows
// the '?' of an escape or a line feed).
std::size_t char_length_at(std::string_view text, std::size_t pos);

// Offset of the last real backslash of `path`, or npos when there is none.
std::size_t last_backslash(std::string_view path);

// Offset of the first real backslash at or after `from`, or npos.
std::size_t next_backslash(std::string_view path, std::size_t from = 0);

// Offsets of every real backslash of `path`, in order.
std::vector<std::size_t> backslash_positions(std::string_view path);

// Length of the longest prefix of `text` of at most `max_bytes` bytes that does not end
// inside a double-byte character or an escape.
std::size_t cut_length(std::string_view text, std::size_t max_bytes);

// True when `text` ends with a real backslash (not with the trail byte of 表 or ソ).
bool ends_with_backslash(std::string_view text);

// True when `text` starts with `prefix` as Windows compares names: ASCII letters without
// case, double-byte characters and escapes byte for byte (their trail bytes and hex digits
// are never letters to fold).
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

// `text` split into lines of at most `width` bytes, never inside a double-byte character
// or an escape (one longer than `width` makes a line of its own).
// Existing LF bytes end a line too and are not kept.
std::vector<std::string> wrap(std::string_view text, std::size_t width);

}  // namespace bk::text
