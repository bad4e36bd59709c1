// Native errno values as the Win32 error codes the rest of the system expects.
#pragma once

#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

// The Win32 code for `err` from an operation on `native_path`. A missing entry is
// kErrorFileNotFound when its folder exists, else kErrorPathNotFound, as Windows answers.
ErrorCode error_from_errno(int err, const std::string& native_path);

}  // namespace bk::platform
