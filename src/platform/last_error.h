// The system's own message text for an error code.
#pragma once

#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

// The system's text for `code` in code page 932, as the system gives it (it usually ends
// with CR LF, which is removed here). Never empty: an unknown code gives a text with its
// number.
std::string system_error_text(ErrorCode code);

}  // namespace bk::platform
