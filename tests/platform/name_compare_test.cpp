// Path prefixes compared as the file system compares names, on both layers.
#include "platform/name_compare.h"

#include <gtest/gtest.h>

namespace {

using bk::platform::path_starts_with;
using bk::platform::paths_equal;

// Runs path_starts_with and paths_equal over tables of path pairs. ASCII letters must match in
// either case, while a double-byte character must match in both bytes: 表 and 俵 share the lead byte
// 95 and still differ. The prefixes end in a backslash, which is what keeps Dirx from counting as
// a path under Dir.
TEST(NameCompare, PrefixMatchesIgnoreTheCaseOfLettersOnly) {
  struct Case {
    const char* path;
    const char* prefix;
    bool starts;
  } cases[] = {
      {"Q:\\BK\\Dir\\sub\\", "Q:\\BK\\Dir\\", true},
      {"q:\\bk\\DIR\\sub\\", "Q:\\BK\\dir\\", true},
      {"Q:\\BK\\Dir\\", "Q:\\BK\\Dir\\", true},
      {"Q:\\BK\\Dirx\\", "Q:\\BK\\Dir\\", false},
      {"Q:\\BK\\Di\\", "Q:\\BK\\Dir\\", false},
      {"Q:\\BK\\表\\a\\", "Q:\\BK\\表\\", true},     // 95 5C
      {"Q:\\BK\\表\\a\\", "Q:\\BK\\俵\\", false},    // 95 55: differs in the trail byte only
      {"Q:\\BK\\ソフト\\", "Q:\\BK\\ソフト\\", true},
      {"Q:\\BK\\ａ\\", "Q:\\BK\\ａ\\", true},
      {"Q:\\BK\\", "Q:\\BK\\Dir\\", false},
      {"", "Q:\\", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_starts_with(c.path, c.prefix), c.starts) << c.path << " " << c.prefix;
  }
}

TEST(NameCompare, EqualPathsIgnoreTheCaseOfLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Q:\\BK\\Dir\\a.TXT", "q:\\bk\\dir\\A.txt", true},
      {"Q:\\BK\\表\\a", "Q:\\BK\\表\\a", true},
      {"Q:\\BK\\表\\a", "Q:\\BK\\俵\\a", false},
      {"Q:\\BK\\a", "Q:\\BK\\a ", false},
      {"Q:\\BK\\a", "Q:\\BK\\ab", false},
      {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paths_equal(c.a, c.b), c.equal) << c.a << " " << c.b;
    // Asked both ways round, because a comparison that stops at the end of its first path would
    // take "a" for "ab" in one order only.
    EXPECT_EQ(paths_equal(c.b, c.a), c.equal) << c.b << " " << c.a;
  }
}

}  // namespace
