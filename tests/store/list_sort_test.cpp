// The whole-line sort, the folder sort and the removal of marked lines, byte for byte.
#include "store/list_sort.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bk::store;

struct SortCase {
  const char* what;
  std::string input;
  std::string expected;
  int line_count;  // well-formed lines of `expected`
};

TEST(SortLines, OrdersWholeLinesAsUnsignedBytes) {
  const SortCase cases[] = {
      {"folder before the folder with a space and before its subfolder",
       "2C:\\A\\B\tz\t30000000000001\n"
       "2C:\\A B\ty\t30000000000001\n"
       "2C:\\A\tx\t30000000000001\n",
       "2C:\\A\tx\t30000000000001\n"
       "2C:\\A B\ty\t30000000000001\n"
       "2C:\\A\\B\tz\t30000000000001\n",
       3},
      {"folder-only line before the folder's files, root before folders",
       "2C:\\A\tb\t30000000000001\n"
       "2C:\\A\t\b\b\b\t30000000000000\n"
       "2C:\ta.txt\t30000000000001\n",
       "2C:\ta.txt\t30000000000001\n"
       "2C:\\A\t\b\b\b\t30000000000000\n"
       "2C:\\A\tb\t30000000000001\n",
       3},
      {"status 0 first, then 1, then 2",
       "2C:\\A\ta\t30000000000001\n"
       "1C:\\Z\tz\t30000000000001\n"
       "0C:\\Y\ty\t30000000000001\n",
       "0C:\\Y\ty\t30000000000001\n"
       "1C:\\Z\tz\t30000000000001\n"
       "2C:\\A\ta\t30000000000001\n",
       3},
      {"bytes above 0x7F sort above ASCII",
       "2C:\\表\ta\t30000000000001\n"
       "2C:\\z\ta\t30000000000001\n",
       "2C:\\z\ta\t30000000000001\n"
       "2C:\\表\ta\t30000000000001\n",
       2},
      {"damaged lines are kept whole; a last line without LF gets one",
       "2C:\\B\tb\t30000000000001\n"
       "junk line\n"
       "2C:\\A\ta\t300",
       "2C:\\A\ta\t300\n"
       "2C:\\B\tb\t30000000000001\n"
       "junk line\n",
       1},
      {"empty", "", "", 0},
  };
  for (const SortCase& c : cases) {
    ListText list = make_list_text(c.input);
    sort_lines(list);
    EXPECT_EQ(list.bytes, c.expected) << c.what;
    EXPECT_EQ(list.line_count, c.line_count) << c.what;
  }
}

TEST(SortLines, NulBytesNeverJoinOrCutLines) {
  const std::string damaged("2C:\\A\ta\0\t30000000000001\n", 24);
  ListText list = make_list_text("2C:\\B\tb\t30000000000001\n" + damaged);
  sort_lines(list);
  EXPECT_EQ(list.bytes, damaged + "2C:\\B\tb\t30000000000001\n");
  EXPECT_EQ(list.line_count, 1);
}

TEST(FolderSort, CountsFolderGroups) {
  ListText list = make_list_text(
      "2C:\\B\ty\t30000000000001\n"
      "2C:\\A\tx\t30000000000001\n"
      "2D:\ta\t30000000000001\n"
      "2C:\\A\t\b\b\b\t30000000000000\n"
      "2C:\\B\tz\t30000000000001\n");
  folder_sort(list);
  EXPECT_EQ(list.bytes,
            "2C:\\A\t\b\b\b\t30000000000000\n"
            "2C:\\A\tx\t30000000000001\n"
            "2C:\\B\ty\t30000000000001\n"
            "2C:\\B\tz\t30000000000001\n"
            "2D:\ta\t30000000000001\n");
  EXPECT_EQ(list.line_count, 5);
  EXPECT_EQ(list.folder_count, 3);
}

TEST(RemoveMarkedLines, CutsTheZeroLinesOnly) {
  ListText list = make_list_text(
      "2C:\\A\tb\t30000000000001\n"
      "0C:\\A\ta\t30000000000001\n"
      "0 damaged but kept\n"
      "1C:\\A\tc\t30000000000001\n"
      "0C:\\Z\tz\t30000000000001\n"
      "0C:\tr\t30000000000001\n");
  EXPECT_EQ(remove_marked_lines(list), 3);
  EXPECT_EQ(list.bytes,
            "0 damaged but kept\n"
            "1C:\\A\tc\t30000000000001\n"
            "2C:\\A\tb\t30000000000001\n");
  EXPECT_EQ(list.line_count, 2);
}

// A line with the store's fields but a folder that names no drive folder is damaged: its
// '0' is not a mark, and it stays as it is.
TEST(RemoveMarkedLines, KeepsDamagedLinesThatStartWithZero) {
  ListText list = make_list_text(
      "0P:/src\tb.txt\t20000000000001\n"
      "0P:.src\tb.txt\t20000000000001\n"
      "01:\\src\tb.txt\t20000000000001\n"
      "0P:\\src\tb.txt\t20000000000001\n");
  EXPECT_EQ(remove_marked_lines(list), 1);
  EXPECT_EQ(list.bytes,
            "01:\\src\tb.txt\t20000000000001\n"
            "0P:.src\tb.txt\t20000000000001\n"
            "0P:/src\tb.txt\t20000000000001\n");
}

TEST(RemoveMarkedLines, AllMarkedLeavesAnEmptyText) {
  ListText list = make_list_text("0C:\\A\ta\t30000000000001\n");
  EXPECT_EQ(remove_marked_lines(list), 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.line_count, 0);
}

}  // namespace
