// Filling the "%s" places of a fixed message or report format.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace bk::text {

// `format` with each "%s" replaced by the next argument as it is (no buffer limit); a "%s"
// beyond the arguments stays as written, every other byte is copied.
std::string fill_format(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace bk::text
