// printf-style formatting of the list screen's texts into a string of the exact length.
#pragma once

#include <cstdio>
#include <string>

namespace bk::list_screen {

template <typename... Args>
std::string formatted(const char* format, Args... args) {
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), format, args...);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace bk::list_screen
