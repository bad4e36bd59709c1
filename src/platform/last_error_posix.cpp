// The system's error texts natively: the Japanese table, worded as Windows words them.
#include "platform/last_error.h"

#include <cstdio>

#include "platform/error_texts.h"

namespace bk::platform {

std::string system_error_text(ErrorCode code) {
  for (const ErrorText& entry : kSystemErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, kUnknownErrorFormat, static_cast<unsigned long>(code));
  return buffer;
}

}  // namespace bk::platform
