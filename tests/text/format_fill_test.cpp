// The "%s" filler of the fixed formats.
#include "text/format_fill.h"

#include <gtest/gtest.h>

namespace bk::text {
namespace {

TEST(FormatFill, EachPlaceTakesTheNextArgumentAndNothingElseChanges) {
  EXPECT_EQ(fill_format("%s\n%s 鏡", {"E:\\表", "x"}), "E:\\表\nx 鏡");
  EXPECT_EQ(fill_format("%s%s", {"a"}), "a%s");          // more places than arguments
  EXPECT_EQ(fill_format("%s", {"a", "b"}), "a");         // more arguments than places
  EXPECT_EQ(fill_format("100%d %", {"a"}), "100%d %");   // only "%s" is a place
  EXPECT_EQ(fill_format("", {"a"}), "");
  EXPECT_EQ(fill_format("[%s]", {"%s"}), "[%s]");        // an argument is inserted as it is
}

}  // namespace
}  // namespace bk::text
