// Path splitting shared by both layers: folder prefixes and what a tree delete may take.
#include "platform/path_parts.h"

#include <gtest/gtest.h>

namespace {

using namespace bk::platform;

TEST(PathParts, FolderPrefixesSplitOnlyAtRealBackslashes) {
  const std::vector<std::string> expected = {"E:\\表", "E:\\表\\ソ", "E:\\表\\ソ\\能力"};
  EXPECT_EQ(folder_path_prefixes("E:\\表\\ソ\\能力\\"), expected);
  EXPECT_EQ(folder_path_prefixes("BkList\\表"), (std::vector<std::string>{"BkList", "BkList\\表"}));
  EXPECT_TRUE(folder_path_prefixes("E:\\").empty());
  EXPECT_TRUE(folder_path_prefixes("").empty());
}

TEST(PathParts, TreeDeleteTakesOnlyANamedFolderNeverADriveOrAParent) {
  struct Case { const char* path; bool deletable; };
  const Case cases[] = {
      {"E:\\鏡\\Docs", true},
      {"E:\\鏡\\Docs\\", true},
      {"E:\\表", true},           // trail byte 5C
      {"E:\\a.b\\.hidden", true},
      {"E:\\鏡\\x..y", true},
      {"BkList\\sub", true},
      {"", false},
      {"E:", false},
      {"E:\\", false},
      {"\\", false},
      {".", false},
      {"..", false},
      {"E:\\.", false},
      {"E:.", false},
      {"E:..", false},
      {"E:\\鏡\\..", false},
      {"E:\\鏡\\Docs\\..\\..", false},
      {"E:\\鏡\\.\\Docs", false},
      {"E:\\鏡\\...", false},
      {"E:\\鏡\\.. ", false},
      {"E:\\鏡\\ . ", false},
      {"E:\\鏡/..", false},
      {"E:\\鏡\\Docs/../..", false},
      {"E:/..", false},
      {"E:\\表\\..", false},      // the part after 表's trail byte is still ".."
      {"E:/", false},
      {"E:\\/", false},
      {"E:/\\", false},
      {"/", false},
      {"E:\\鏡/", true},
      {"E:/鏡", true},
      {"\\\\server\\share", false},
      {"//server/share", false},
  };
  for (const Case& c : cases) EXPECT_EQ(names_deletable_tree(c.path), c.deletable) << c.path;
}

TEST(PathParts, TreeDeleteRefusesAPartEndingInALoneLeadByte) {
  // 0x95 is the lead byte of 表 (95 5C): a part ending in it would take the next separator
  // as its trail byte.
  struct Case { const char* path; bool deletable; };
  const Case cases[] = {
      {"E:\\BK\x95", false},
      {"E:\\鏡\\BK\x95", false},
      {"E:\\a\x95/b", false},     // '/' ends the part as a backslash does
      {"E:\\\x81", false},        // a part that is only a lead byte
      {"E:\\BK\x95\\", true},   // 表: the backslash is its trail byte, the name is "BK表"
      {"E:\\BK\x95\\gone", true},  // "BK表gone", a name of its own
      {"E:\\BK\x95\x40", true},  // a whole double-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(names_deletable_tree(c.path), c.deletable) << c.path;
}

}  // namespace
