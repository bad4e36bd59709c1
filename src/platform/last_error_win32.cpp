// The system's own message text for an error code (FormatMessageA, user's language).
#include "platform/last_error.h"

#include <windows.h>

#include <cstdio>

#include "platform/error_texts.h"

namespace bk::platform {

std::string system_error_text(ErrorCode code) {
  char* buffer = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM,
      nullptr, code, LANG_USER_DEFAULT, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text;
  if (n != 0 && buffer != nullptr) text.assign(buffer, n);
  if (buffer != nullptr) LocalFree(buffer);
  // The system ends its texts with CR LF (and sometimes a space); no trail byte is any of them.
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  if (!text.empty()) return text;
  char fallback[128];
  std::snprintf(fallback, sizeof fallback, kUnknownErrorFormat, static_cast<unsigned long>(code));
  return fallback;
}

}  // namespace bk::platform
