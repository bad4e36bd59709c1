// Code page 932 paths as the UTF-16 the W calls take, for the handles of open_file.h and
// held_file.h.
#pragma once

#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

// `path` for a W call, as to_wide_path of wide_names_win32.h gives it (escapes decoded,
// \\?\ for long paths; bytes that are not code page 932 and malformed escapes fail with
// kErrorInvalidName); an empty path fails with kErrorPathNotFound.
bool wide_path_of(const std::string& path, std::wstring& wide, ErrorCode& error);

}  // namespace bk::platform
