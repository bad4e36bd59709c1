// The one conversion between the core's code page 932 names and the UTF-16 of the system.
//
// The core keeps every name as CP932 bytes; a character without an exact CP932 form travels
// as an escape of text/name_escape.h ("Caf?u00E9"). Every W call of the platform layer,
// and every window text that shows or takes a name, converts here and nowhere else; the
// conversion is exact both ways (no best-fit character, no default character).
#pragma once

#include <string>
#include <string_view>

#include "platform/error_codes.h"

namespace bk::platform {

// UTF-16 for CP932 bytes with escapes. False (and `wide` empty) for bytes that are not
// code page 932 and for a '?' that does not start the escape from_wide writes there: an
// escape of a character CP932 holds or of ASCII other than '?' (so no escape can make a
// backslash, a colon or a slash), or a surrogate pair written as two escapes.
bool to_wide(std::string_view cp932, std::wstring& wide);

// CP932 bytes with escapes for UTF-16 text; always exact: to_wide gives `wide` back. A
// character is kept as its CP932 form when it converts there without a best fit and back
// to itself; otherwise, and for '?', it becomes an escape (a surrogate pair one ?U escape,
// a lone surrogate a ?u escape).
std::string from_wide(std::wstring_view wide);

// For showing a text that may hold a malformed escape: to_wide where it succeeds, else the
// bytes as CP932 text as they are (the '?' and its letters shown as written).
std::wstring to_wide_for_display(std::string_view cp932);

// The path for a W call: to_wide, and from 248 units on (CreateDirectoryW's own limit, 12
// below MAX_PATH; every path of 260 or more) made absolute and normalised by the system
// (GetFullPathNameW: "." and ".." parts resolved, '/' read as '\') and given the \\?\ form,
// \\?\UNC\server\share\... for a network path. Fails with kErrorInvalidName where to_wide
// fails and with kErrorFilenameTooLong beyond 32,767 units.
bool to_wide_path(std::string_view path, std::wstring& wide, ErrorCode& error);

// `wide` (an absolute or relative W path) in the \\?\ form whatever its length, for walks
// whose paths grow below it.
bool to_long_form(const std::wstring& wide, std::wstring& long_form, ErrorCode& error);

}  // namespace bk::platform
