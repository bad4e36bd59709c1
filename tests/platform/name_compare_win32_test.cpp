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

// Escapes are compared as the characters they stand for, with the system's ordinal case
// rule: é and É are one name, é and e two, and two emoji two.
TEST(NameCompareWin32, EscapedCharactersFoldAsTheSystemFoldsThem) {
  EXPECT_TRUE(paths_equal("Q:\\Caf?u00E9.txt", "q:\\CAF?u00C9.TXT"));
  EXPECT_FALSE(paths_equal("Q:\\Caf?u00E9.txt", "Q:\\Cafe.txt"));
  EXPECT_FALSE(paths_equal("Q:\\x?U01F600", "Q:\\x?U01F601"));
  EXPECT_FALSE(paths_equal("Q:\\x?U01F600", "Q:\\x?u01F600")) << "U+01F6 and 00";
  EXPECT_TRUE(paths_equal("Q:\\?uD55C?uAE00", "Q:\\?uD55C?uAE00"));
  EXPECT_TRUE(path_starts_with("Q:\\STRA?u00DFE\\a", "q:\\stra?u00DFe\\"));
  EXPECT_TRUE(path_starts_with("Q:\\?u0141odz\\a", "Q:\\?u0142ODZ\\"));  // Ł and ł
  // A malformed escape names no file: it is equal to nothing, not even itself.
  EXPECT_FALSE(paths_equal("Q:\\a?b", "Q:\\a?b"));
}

}  // namespace
