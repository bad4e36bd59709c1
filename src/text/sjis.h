// Shift-JIS (code page 932) byte walking: the one place that knows lead and trail bytes.
//
// A backslash (0x5C) or another ASCII value can be the trail byte of a double-byte
// character (表 is 95 5C, ソ is 83 5C), so every search for a path separator and every
// cut of a text walks characters, never single bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bk::text {

// True for a byte that starts a double-byte character in code page 932.
bool is_lead_byte(unsigned char byte);

// Bytes of the character that starts at `pos`: 2 for a lead byte followed by a trail byte,
// otherwise 1 (a lone lead byte at the end counts as one byte).
std::size_t char_length_at(std::string_view text, std::size_t pos);

// Offset of the last real backslash of `path`, or npos when there is none.
std::size_t last_backslash(std::string_view path);

// Offset of the first real backslash at or after `from`, or npos.
std::size_t next_backslash(std::string_view path, std::size_t from = 0);

// Offsets of every real backslash of `path`, in order.
std::vector<std::size_t> backslash_positions(std::string_view path);

// Length of the longest prefix of `text` of at most `max_bytes` bytes that does not end
// inside a double-byte character.
std::size_t cut_length(std::string_view text, std::size_t max_bytes);

// True when `text` ends with a real backslash (not with the trail byte of 表 or ソ).
bool ends_with_backslash(std::string_view text);

// True when `text` starts with `prefix` as Windows compares names: ASCII letters without
// case, double-byte characters byte for byte (their trail bytes are never letters to fold).
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

// `text` split into lines of at most `width` bytes, never inside a double-byte character.
// Existing LF bytes end a line too and are not kept.
std::vector<std::string> wrap(std::string_view text, std::size_t width);

}  // namespace bk::text
