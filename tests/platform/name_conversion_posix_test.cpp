// The native conversion of names: CP932 with escapes <-> UTF-8, exact both ways.
#include <gtest/gtest.h>

#include "platform/code_page_posix.h"
#include "platform/name_conversion_cases.h"

namespace {

using bk::platform::cp932_to_utf8;
using bk::platform::utf8_to_cp932;

TEST(NativeNameConversion, TableOfNamesBothWays) {
  for (const bktest::NameCase& c : bktest::kNameCases) {
    EXPECT_EQ(utf8_to_cp932(c.utf8), c.cp932) << c.utf8;
    std::string utf8;
    EXPECT_TRUE(cp932_to_utf8(c.cp932, utf8)) << c.cp932;
    EXPECT_EQ(utf8, c.utf8) << c.cp932;
  }
}

TEST(NativeNameConversion, WaveDashAndFullWidthTildeAreTwoNames) {
  // Code page 932 has one code (81 60) for both; only one converts back to itself.
  const std::string wave = utf8_to_cp932(u8"a\u301c");
  const std::string tilde = utf8_to_cp932(u8"a\uff5e");
  EXPECT_NE(wave, tilde);
  EXPECT_TRUE((wave == "a\x81\x60") != (tilde == "a\x81\x60")) << wave << " " << tilde;
  std::string back;
  ASSERT_TRUE(cp932_to_utf8(wave, back));
  EXPECT_EQ(back, u8"a\u301c");
  ASSERT_TRUE(cp932_to_utf8(tilde, back));
  EXPECT_EQ(back, u8"a\uff5e");
}

TEST(NativeNameConversion, MalformedEscapesNameNoFile) {
  for (const char* name : bktest::kMalformedNames) {
    std::string utf8 = "left";
    EXPECT_FALSE(cp932_to_utf8(name, utf8)) << name;
    EXPECT_TRUE(utf8.empty()) << name;
  }
}

TEST(NativeNameConversion, NativeOnlyCharactersAndBytesAreEscapedExactly) {
  struct Case { std::string utf8, cp932; };
  const Case cases[] = {
      {"a?b", "a?u003Fb"},          // the mark itself
      {"x\\y", "x?u005Cy"},         // a backslash is a name character here
      {"bad\xFF", "bad?uDCFF"},     // a byte that is not UTF-8
      {"\xC3", "?uDCC3"},           // a cut UTF-8 sequence
      {"\xED\xA0\x80", "?uDCED?uDCA0?uDC80"},  // a surrogate spelled in UTF-8
      {"?u00E9", "?u003Fu00E9"},    // a native name that looks like an escape
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_to_cp932(c.utf8), c.cp932);
    std::string back;
    EXPECT_TRUE(cp932_to_utf8(c.cp932, back)) << c.cp932;
    EXPECT_EQ(back, c.utf8) << c.cp932;
  }
  std::string utf8;
  // Bytes that are UTF-8 are written as their character, never as raw-byte escapes, and
  // other lone surrogates name nothing here.
  EXPECT_FALSE(cp932_to_utf8("?uDCC3?uDCA9", utf8));
  EXPECT_FALSE(cp932_to_utf8("?uD800", utf8));
}

}  // namespace
