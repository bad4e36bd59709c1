// Filling message formats: places filled in order, and a message that would not fit the
// dialog's buffer cut on a character boundary.
#include "shell/shell_message.h"

#include <gtest/gtest.h>

#include <string>

namespace bk::shell {
namespace {

TEST(ShellMessageTest, PlacesAreFilledInOrderAndTheRestKept) {
  EXPECT_EQ(message_text("%s【%s】\nすでに登録済です", {"E:\\鏡", "USB"}), "E:\\鏡【USB】\nすでに登録済です");
  EXPECT_EQ(message_text("%s %s", {"only"}), "only %s");        // a place without argument stays
  EXPECT_EQ(message_text("100%", {"unused"}), "100%");
  EXPECT_EQ(message_text("%s", {"%s"}), "%s");                   // an argument is not a format
}

TEST(ShellMessageTest, TooLongMessagesAreCutToTheBufferOnACharacterBoundary) {
  std::string wide;
  for (int i = 0; i < 1500; ++i) wide += "表";
  const std::string cut = message_text("A%s", {wide});  // 1 + 3000 bytes
  EXPECT_EQ(cut.size(), 2047u);                         // "A" and 1023 whole 表
  EXPECT_EQ(cut.substr(cut.size() - 2), "表");
  const std::string odd = message_text("%s", {wide});   // 2046 bytes fit, 2047 would split
  EXPECT_EQ(odd.size(), 2046u);
  EXPECT_EQ(cut_for_display("ab表", 3), "ab");
  EXPECT_EQ(cut_for_display("ab表", 4), "ab表");
}

}  // namespace
}  // namespace bk::shell
