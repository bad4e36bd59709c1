// Comparing code page 932 paths the way the file system compares names.
//
// Two names that differ only in the case of their letters name the same file on Windows,
// full-width letters (Ａ and ａ) included; a byte comparison would take them for two.
#pragma once

#include <string_view>

namespace bk::platform {

// True when `path` begins with `prefix` as the file system compares names: ordinal,
// without regard to letter case. Natively only ASCII letters are folded.
bool path_starts_with(std::string_view path, std::string_view prefix);

// True when `a` and `b` name the same path as the file system compares names.
bool paths_equal(std::string_view a, std::string_view b);

}  // namespace bk::platform
