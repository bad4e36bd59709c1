// Writing and reading fixture files by code page 932 path, for test set-up and checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace bktest {

// Writes `content` as the whole file, creating missing folders first. False on failure.
bool write_file(const std::string& path, std::string_view content);

// Writes the file and gives it the last-write time `time`.
bool write_file(const std::string& path, std::string_view content, bk::platform::FileTime time);

// The whole content, or "" when the file does not open.
std::string read_file(const std::string& path);

// The lines of `text` without their line feeds; a last line without one counts too.
std::vector<std::string> split_lines(const std::string& text);

// True when `path` names an existing file or folder.
bool exists(const std::string& path);

// A fixed last-write time well in the past: 2020-01-02 03:04:05.6789012 UTC.
constexpr bk::platform::FileTime kSomeTime = 132224078456789012ull;

}  // namespace bktest
