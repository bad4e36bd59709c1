// Path conversion for the open-file handles: the platform layer's one conversion, so a held
// or appended file takes the names and long paths every other W call takes.
#include "platform/wide_path_win32.h"

#include "platform/wide_names_win32.h"

namespace bk::platform {

bool wide_path_of(const std::string& path, std::wstring& wide, ErrorCode& error) {
  wide.clear();
  if (path.empty()) {
    error = kErrorPathNotFound;
    return false;
  }
  return to_wide_path(path, wide, error);
}

}  // namespace bk::platform
