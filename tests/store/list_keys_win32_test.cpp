// On Windows the keys compare as the file system compares names: full-width letters of two
// cases are one key, as Ａ.txt and ａ.txt name one file.
#include "store/list_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace bk::store;

TEST(ListKeysWindows, FullWidthLettersOfTwoCasesAreOneKey) {
  EXPECT_TRUE(list_keys_equal("d\t\x82\x60.txt", "D\t\x82\x81.txt"));  // Ａ ａ
  EXPECT_TRUE(list_keys_equal("d\t\x83\x9F", "d\t\x83\xBF"));          // Α α
  EXPECT_FALSE(list_keys_equal("d\t\x82\x60", "d\t\x82\x61"));         // Ａ Ｂ
}

}  // namespace
