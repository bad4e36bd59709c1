// Conversion between code page 932 names and the UTF-8 names of the native file system.
//
// The conversion is exact both ways. A native character without a CP932 form (é, 😀, 한),
// the mark '?' and the native backslash (a name character here, a separator in CP932) are
// written as the escapes of text/name_escape.h: "Caf?u00E9", "x?U01F600", "a?u003Fb",
// "a?u005Cb". A byte that is not part of valid UTF-8 (a native name may hold any byte
// but '/' and NUL) is written as the lone surrogate ?uDC80..?uDCFF of that byte, a unit
// that valid UTF-8 never holds.
#pragma once

#include <string>

namespace bk::platform {

// UTF-8 for CP932 bytes with escapes. Fails on bytes that are not code page 932 and on a
// '?' that does not start the escape utf8_to_cp932 would write there (an escape of a
// character CP932 holds, of an ASCII character other than '?' and '\', of a lone surrogate
// other than an undecodable byte, or a surrogate pair written as two escapes).
bool cp932_to_utf8(const std::string& cp932, std::string& utf8);

// CP932 bytes with escapes for a native name, such that cp932_to_utf8 gives `utf8` back.
// Plain ASCII other than '?' and '\' is kept as it is; a CP932 character is its CP932 form
// when that converts back to the same character (of several Unicode characters that share
// one CP932 code, the others are escaped).
std::string utf8_to_cp932(const std::string& utf8);

}  // namespace bk::platform
