// Display rows of a list text: folder and file rows, their texts, counts and cuts.
#include "list_screen/display_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/list_sort.h"

namespace {

using namespace bk::list_screen;
using bk::store::ListText;
using bk::store::make_list_text;

// Parses the bytes, then sorts the list by folder in place, so expected rows can be written in
// display order whatever order the literals have. A test that must keep its lines as written calls
// make_list_text itself.
ListText sorted(std::string bytes) {
  ListText list = make_list_text(std::move(bytes));
  bk::store::folder_sort(list);
  return list;
}

// The compared part of a display row. line_index counts accepted lines from 0, and a folder row
// carries the index of its group's first line.
struct RowSeen {
  RowKind kind;
  std::string name;
  std::string size;
  int line_index;
};

void expect_rows(const DisplayRows& shown, const std::vector<RowSeen>& expected) {
  // The fatal check leaves this helper before the loop could index past the end of shown.rows.
  ASSERT_EQ(shown.rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(shown.rows[i].kind, expected[i].kind);
    EXPECT_EQ(shown.rows[i].name, expected[i].name);
    EXPECT_EQ(shown.rows[i].size, expected[i].size);
    EXPECT_EQ(shown.rows[i].line_index, expected[i].line_index);
  }
}

constexpr auto kFolder = RowKind::kFolder;
constexpr auto kFile = RowKind::kFile;

TEST(DisplayRows, OneFolderOfThreeFilesShowsFourRows) {
  // A line is one leading character, the folder, a tab, the name, a tab, the type digit and 13
  // size digits. The first one has type 3 and size 10.
  const ListText list = sorted(
      "2C:\\Docs\ta.txt\t30000000000010\n"
      "2C:\\Docs\tb.txt\t30000000001536\n"
      "2C:\\Docs\tc.txt\t30000000001023\n");
  const DisplayRows shown = build_display_rows(list);
  expect_rows(shown, {{kFolder, "C:\\Docs\\", "", 0},
                      {kFile, "　　a.txt", "10 bytes", 0},
                      {kFile, "　　b.txt", "1.50 KB", 1},
                      {kFile, "　　c.txt", "1023 bytes", 2}});
  EXPECT_EQ(shown.line_count, 3);
  EXPECT_EQ(shown.folder_count, 1);
  EXPECT_EQ(shown.displayed_file_lines, 3);
  // Rows name their lines: the folder row and the first file row the first line.
  EXPECT_EQ(shown.rows[0].line_offset, 0u);
  EXPECT_EQ(shown.rows[1].line_offset, 0u);
  // The first line takes 8 + 1 + 5 + 1 + 14 + 1 = 30 bytes with its tabs and line feed.
  EXPECT_EQ(shown.rows[2].line_offset, 30u);
}

TEST(DisplayRows, GroupsFollowTheFolderFieldRootsAndSubfoldersIncluded) {
  const ListText list = sorted(
      "2C:\\A\\B\tz.txt\t30000000000001\n"
      "2C:\ta.txt\t30000000000002\n"
      "2C:\\A B\ty.txt\t30000000000003\n"
      "2C:\\A\tx.txt\t30000000000004\n"
      "2D:\\A\tx.txt\t30000000000005\n");
  // A space (hex 20) sorts before a backslash (hex 5C), so C:\A B comes between C:\A and its
  // subfolder C:\A\B. A folder row gains a closing backslash, which turns the root field C: into
  // C:\.
  expect_rows(build_display_rows(list), {{kFolder, "C:\\", "", 0},
                                         {kFile, "　　a.txt", "2 bytes", 0},
                                         {kFolder, "C:\\A\\", "", 1},
                                         {kFile, "　　x.txt", "4 bytes", 1},
                                         {kFolder, "C:\\A B\\", "", 2},
                                         {kFile, "　　y.txt", "3 bytes", 2},
                                         {kFolder, "C:\\A\\B\\", "", 3},
                                         {kFile, "　　z.txt", "1 bytes", 3},
                                         {kFolder, "D:\\A\\", "", 4},
                                         {kFile, "　　x.txt", "5 bytes", 4}});
}

TEST(DisplayRows, FolderOnlyLineIsAZeroByteRowThatIsNoFile) {
  // Three backspaces as the name mark a folder-only line. 表 has 5C as its trail byte, so a
  // bytewise look at that folder's end would take it as already closed; the row must still gain
  // its backslash.
  const ListText list = sorted(
      "2C:\\空\t\b\b\b\t30000000000000\n"
      "2C:\\表\tソ.txt\t30000000000007\n");
  const DisplayRows shown = build_display_rows(list);
  expect_rows(shown, {{kFolder, "C:\\空\\", "", 0},
                      {kFile, "　　\b\b\b", "0 bytes", 0},
                      {kFolder, "C:\\表\\", "", 1},
                      {kFile, "　　ソ.txt", "7 bytes", 1}});
  EXPECT_EQ(shown.line_count, 2);
  EXPECT_EQ(shown.folder_count, 2);
  EXPECT_EQ(shown.displayed_file_lines, 1);
}

TEST(DisplayRows, DamagedLinesAreLeftOutAndDoNotSplitAGroup) {
  // Left unsorted, so the damaged lines stay between the good ones: one lacks tabs, the other has
  // an x among its size digits. They use up no index, so c.txt gets 1.
  const ListText list = make_list_text(
      "2C:\\A\ta.txt\t30000000000001\n"
      "garbage without tabs\n"
      "2C:\\A\tb.txt\t3000000000000x\n"
      "2C:\\A\tc.txt\t30000000000003\n");
  const DisplayRows shown = build_display_rows(list);
  expect_rows(shown, {{kFolder, "C:\\A\\", "", 0},
                      {kFile, "　　a.txt", "1 bytes", 0},
                      {kFile, "　　c.txt", "3 bytes", 1}});
  EXPECT_EQ(shown.displayed_file_lines, 2);
}

TEST(DisplayRows, EmptyListHasNoRows) {
  const DisplayRows shown = build_display_rows(ListText{});
  EXPECT_TRUE(shown.rows.empty());
  EXPECT_EQ(shown.line_count, 0);
  EXPECT_EQ(shown.folder_count, 0);
  EXPECT_EQ(shown.displayed_file_lines, 0);
}

// A name text that would not fit the 780-byte row field keeps whole characters only.
TEST(DisplayRows, OverlongNamesAreCutOnACharacterBoundary) {
  std::string deep_folder = "C:\\x";
  for (int i = 0; i < 400; ++i) deep_folder += "あ";  // 4 + 800 bytes
  std::string long_name;
  for (int i = 0; i < 400; ++i) long_name += "表";  // 800 bytes
  const ListText list = sorted("2" + deep_folder + "\t" + long_name + "\t30000000000001\n");
  const DisplayRows shown = build_display_rows(list);
  ASSERT_EQ(shown.rows.size(), 2u);
  // 4 + 387 characters of 2 bytes: one more would pass 779 bytes.
  EXPECT_EQ(shown.rows[0].name.size(), 778u);
  // The full text is 804 bytes plus the closing backslash, so the cut drops that backslash too.
  EXPECT_EQ(shown.rows[0].name, deep_folder.substr(0, 778));
  // Two full-width spaces and 387 characters.
  EXPECT_EQ(shown.rows[1].name.size(), 778u);
  EXPECT_EQ(shown.rows[1].name.substr(0, 4), "　　");
  // A cut at byte 779 would leave a lone lead byte here.
  EXPECT_EQ(shown.rows[1].name.substr(shown.rows[1].name.size() - 2), "表");
}

struct SizeCase {
  std::uint64_t size;
  const char* row_text;    // nullptr: no list line holds such a size
  const char* total_text;  // with the status line's 13 spaces
};

TEST(SizeText, WholeBytesBelow1024ThenTwoDecimalsOfTheLargestUnit) {
  // The unit is chosen before rounding: 1048575 is still below 1048576, so it stays in KB and its
  // 1023.999 is shown as 1024.00. 9999999999999 is the largest size 13 digits can hold.
  const SizeCase cases[] = {
      {0, "0 bytes", "0 B             "},
      {1, "1 bytes", "1 B             "},
      {1023, "1023 bytes", "1023 B             "},
      {1024, "1.00 KB", "1.00 KB             "},
      {1536, "1.50 KB", "1.50 KB             "},
      {1048575, "1024.00 KB", "1024.00 KB             "},
      {1048576, "1.00 MB", "1.00 MB             "},
      {5368709120ULL, "5.00 GB", "5.00 GB             "},
      {9999999999999ULL, "9.09 TB", "9.09 TB             "},
      // Only a total of several lists gets past the last unit.
      {1152921504606846976ULL, nullptr, "1048576.00 TB             "},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.size);
    if (c.row_text) {
      EXPECT_EQ(size_text(c.size), c.row_text);
      EXPECT_LE(size_text(c.size).size() + 1, kRowSizeBufferSize) << "a row's size field";
    }
    // The label replaces "bytes" for sizes below 1024; the last argument is appended whatever the
    // unit.
    EXPECT_EQ(scaled_size_text(c.size, "B", "             "), c.total_text);
  }
}

TEST(ListHeader, TypeLabelOrDotsForAnEmptyList) {
  EXPECT_EQ(list_header_text('1'), "　　　ファイルリスト　ファイル");
  EXPECT_EQ(list_header_text('3'), "　　　ファイルリスト　ミラー(全て)");
  EXPECT_EQ(list_header_text('5'), "　　　ファイルリスト　差分(全て)");
  EXPECT_EQ(list_header_text(0), "　　　ファイルリスト　...");
  // The line without tabs is passed over, and the type is the digit after the second tab, not the
  // leading 2.
  EXPECT_EQ(first_line_type(make_list_text("bad\n2C:\\A\ta\t40000000000001\n")), '4');
  EXPECT_EQ(first_line_type(ListText{}), 0);
}

}  // namespace
