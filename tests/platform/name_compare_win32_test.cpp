// Path prefixes on Windows: full-width letters fold as the file system folds them.
#include "platform/name_compare.h"

#include <gtest/gtest.h>

namespace {

using bk::platform::path_starts_with;
using bk::platform::paths_equal;

TEST(NameCompareWin32, FullWidthLettersCompareWithoutCase) {
  struct Case {
    const char* path;
    const char* prefix;
    bool starts;
  } cases[] = {
      {"Q:\\BK\\ＤＩＲ\\sub\\", "Q:\\BK\\ｄｉｒ\\", true},
      {"Q:\\BK\\ｄｉｒ\\", "Q:\\BK\\ＤＩＲ\\", true},
      {"Q:\\BK\\Ｄｉｒ\\", "Q:\\BK\\ｄＩＲ\\", true},
      {"Q:\\BK\\ＤＩＲ\\", "Q:\\BK\\DIR\\", false},   // a full-width letter is not its ASCII twin
      {"Q:\\BK\\ＤＩＲＸ\\", "Q:\\BK\\ＤＩＲ\\", false},
      {"Q:\\BK\\Ωmega\\", "Q:\\BK\\ωMEGA\\", true},  // Greek too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_starts_with(c.path, c.prefix), c.starts) << c.path << " " << c.prefix;
  }
  EXPECT_TRUE(paths_equal("Q:\\ＢＫ\\ａ.txt", "Q:\\ｂｋ\\Ａ.TXT"));
  EXPECT_FALSE(paths_equal("Q:\\ＢＫ\\ａ.txt", "Q:\\BK\\a.txt"));
}

}  // namespace
