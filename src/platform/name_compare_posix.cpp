// Name comparison natively: ASCII letters without case, double-byte characters as bytes.
#include "platform/name_compare.h"

#include "text/sjis.h"

namespace bk::platform {

bool path_starts_with(std::string_view path, std::string_view prefix) {
  return text::starts_with_ignoring_case(path, prefix);
}

bool paths_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && text::starts_with_ignoring_case(a, b);
}

}  // namespace bk::platform
