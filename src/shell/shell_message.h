// Messages of the main program's handlers: a fixed format with its "%s" places filled, cut on
// a character boundary to what the message dialog's buffer holds.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace bk::shell {

// `format` with each "%s" replaced by the next argument as it is; at most 2047 bytes, never
// ending inside a double-byte character.
std::string message_text(std::string_view format, std::initializer_list<std::string_view> args);

// A shown-only text cut to at most `max_bytes` on a character boundary.
std::string cut_for_display(std::string_view text, std::size_t max_bytes);

}  // namespace bk::shell
