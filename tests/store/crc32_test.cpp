// CRC-32 against the standard check values.
#include "store/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace bk::store {
namespace {

TEST(Crc32Test, StandardCheckValues) {
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32(""), 0x00000000u);
  EXPECT_EQ(crc32("a"), 0xE8B7BE43u);
  EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(crc32(std::string("\0\0\0\0", 4)), 0x2144DF1Cu);
  EXPECT_EQ(crc32("\xFF\xFF\xFF\xFF"), 0xFFFFFFFFu);
}

TEST(Crc32Test, HighBytesAndContinuation) {
  // Bytes above 0x7F (Shift-JIS lead and trail bytes) must not be sign-extended.
  EXPECT_EQ(crc32("\x80"), 0x3FBA6CADu);
  EXPECT_EQ(crc32("C:\\鏡\\表\ta.txt"), 0x1B7EE463u);
  EXPECT_EQ(crc32_update(crc32("1234"), "56789"), 0xCBF43926u);
  EXPECT_EQ(crc32_update(0, "123456789"), 0xCBF43926u);
  EXPECT_NE(crc32("C:\\a\tb"), crc32("C:\\a\tc"));
}

}  // namespace
}  // namespace bk::store
