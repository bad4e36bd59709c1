// Conversion between code page 932 names and the UTF-8 names of the native file system.
#pragma once

#include <string>

namespace bk::platform {

// UTF-8 for CP932 bytes. Fails on bytes that are not code page 932.
bool cp932_to_utf8(const std::string& cp932, std::string& utf8);

// CP932 for a UTF-8 name such that converting the result back gives `utf8` again.
// A character without such a form (not in code page 932, or one of several Unicode
// characters that share one CP932 code) becomes '?', as the Windows ANSI functions do.
std::string utf8_to_cp932(const std::string& utf8);

}  // namespace bk::platform
