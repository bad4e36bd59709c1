// Path conversion for the open-file handles: code page 932 to UTF-16, refusing bytes that
// have no meaning in it.
#include "platform/wide_path_win32.h"

#include <windows.h>

namespace bk::platform {

namespace {
constexpr UINT kAnsiCodePage = 932;
}  // namespace

bool wide_path_of(const std::string& path, std::wstring& wide, ErrorCode& error) {
  wide.clear();
  if (path.empty()) {
    error = kErrorPathNotFound;
    return false;
  }
  const int size = static_cast<int>(path.size());
  const int length =
      MultiByteToWideChar(kAnsiCodePage, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (length <= 0) {
    error = kErrorInvalidName;
    return false;
  }
  wide.resize(static_cast<std::size_t>(length));
  if (MultiByteToWideChar(kAnsiCodePage, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(),
                          length) != length) {
    error = kErrorInvalidName;
    return false;
  }
  return true;
}

}  // namespace bk::platform
