// Name comparison on Windows: both paths in UTF-16, compared ordinally without case, as
// the file system does (its case table folds full-width letters too).
#include "platform/name_compare.h"

#include <windows.h>

#include <string>

namespace bk::platform {

namespace {

// Compares two CP932 paths by converting both to UTF-16 and leaving the case folding to
// CompareStringOrdinal. If either conversion fails, both comparisons answer false.
constexpr UINT kAnsiCodePage = 932;

bool to_utf16(std::string_view text, std::wstring& wide) {
  wide.clear();
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return true;
  // The first call only measures; the second fills the buffer and must deliver the same count.
  const int length = MultiByteToWideChar(kAnsiCodePage, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(kAnsiCodePage, 0, text.data(), static_cast<int>(text.size()),
                             wide.data(), length) == length;
}

}  // namespace

bool path_starts_with(std::string_view path, std::string_view prefix) {
  std::wstring wide_path, wide_prefix;
  if (!to_utf16(path, wide_path) || !to_utf16(prefix, wide_prefix)) return false;
  if (wide_prefix.size() > wide_path.size()) return false;
  // Compares only as many UTF-16 units as the prefix has. Folder boundaries play no part:
  // "E:\Data2" starts with "e:\data".
  const int length = static_cast<int>(wide_prefix.size());
  return CompareStringOrdinal(wide_path.data(), length, wide_prefix.data(), length, TRUE) ==
         CSTR_EQUAL;
}

bool paths_equal(std::string_view a, std::string_view b) {
  std::wstring wide_a, wide_b;
  if (!to_utf16(a, wide_a) || !to_utf16(b, wide_b)) return false;
  return CompareStringOrdinal(wide_a.data(), static_cast<int>(wide_a.size()), wide_b.data(),
                              static_cast<int>(wide_b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace bk::platform
