// Code page 932 paths as the UTF-16 the W calls take, for the handles of open_file.h and
// held_file.h.
#pragma once

#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

// `path` in UTF-16 (bytes that are not code page 932 fail with kErrorInvalidName).
bool wide_path_of(const std::string& path, std::wstring& wide, ErrorCode& error);

}  // namespace bk::platform
