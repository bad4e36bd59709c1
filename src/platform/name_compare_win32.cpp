// Name comparison on Windows: both paths in UTF-16 (escapes decoded), compared ordinally
// without case, as the file system does (its case table folds full-width letters and the
// letters of other scripts too: Café and CAFÉ are one name).
#include "platform/name_compare.h"

#include <windows.h>

#include <string>

#include "platform/wide_names_win32.h"

namespace bk::platform {

bool path_starts_with(std::string_view path, std::string_view prefix) {
  std::wstring wide_path, wide_prefix;
  if (!to_wide(path, wide_path) || !to_wide(prefix, wide_prefix)) return false;
  if (wide_prefix.size() > wide_path.size()) return false;
  const int length = static_cast<int>(wide_prefix.size());
  return CompareStringOrdinal(wide_path.data(), length, wide_prefix.data(), length, TRUE) ==
         CSTR_EQUAL;
}

bool paths_equal(std::string_view a, std::string_view b) {
  std::wstring wide_a, wide_b;
  if (!to_wide(a, wide_a) || !to_wide(b, wide_b)) return false;
  return CompareStringOrdinal(wide_a.data(), static_cast<int>(wide_a.size()), wide_b.data(),
                              static_cast<int>(wide_b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace bk::platform
