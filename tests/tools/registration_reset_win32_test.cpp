// A read-only list file survives the registration reset, as a protected file would.
#include <windows.h>

#include <gtest/gtest.h>

#include "tools/registration_reset.h"
#include "tools/tool_folder.h"

namespace bk::tools {
namespace {

// Calls delete_list_files() directly, with no question asked, on one read-only and one ordinary
// list. The read-only one must be counted as left and keep its content, and it must not stop the
// other from being deleted.
class RegistrationResetReadOnly : public testing::ToolFolder {};

TEST_F(RegistrationResetReadOnly, LeavesAReadOnlyListAndDeletesTheOthers) {
  put("BkList\\EBK1.ini", "protected");
  put("BkList\\EBK2.ini", "plain");
  ASSERT_TRUE(SetFileAttributesA("BkList\\EBK1.ini", FILE_ATTRIBUTE_READONLY));

  const RegistrationResetResult result = delete_list_files(program_folder() + "\\BkList");
  EXPECT_EQ(result.lists_deleted, 1);
  EXPECT_EQ(result.lists_left, 1);
  EXPECT_EQ(get("BkList\\EBK1.ini"), "protected");
  EXPECT_EQ(get("BkList\\EBK2.ini"), "<missing>");
  // Windows refuses to delete a read-only file, so the attribute is cleared before TearDown()
  // removes the folder.
  SetFileAttributesA("BkList\\EBK1.ini", FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace bk::tools
