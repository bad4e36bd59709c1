// List line formats byte for byte, keys, and the recognition of damaged lines.
#include "store/list_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bk::store;

// A line is the status digit, the folder, a TAB, the name, a TAB, the type digit, 13 size digits
// and an LF. Size 1234 of type '3' thus ends in 3 followed by 0000000001234. Plain and folder-only
// lines start with status '2', added lines with '1'.
TEST(ListLineFormat, WritesTheStoredBytes) {
  struct Case { const char* what; std::string line; std::string expected; };
  // The append functions return a bool and write to their first argument, so these helpers turn
  // each call into a string that fits the table. EXPECT is used because a lambda that returns a
  // value cannot hold ASSERT.
  auto file = [](const std::string& path, char type, std::uint64_t size) {
    std::string out;
    EXPECT_TRUE(append_file_line(out, path, type, size));
    return out;
  };
  // A folder-only line has three backspaces where the name belongs and a size of 0. The path
  // passed in is the bare folder, without a TAB.
  auto folder = [](const std::string& path, char type) {
    std::string out;
    EXPECT_TRUE(append_folder_only_line(out, path, type));
    return out;
  };
  auto added = [](const std::string& path, char type, std::uint64_t size) {
    std::string out;
    EXPECT_TRUE(append_added_line(out, path, type, size));
    return out;
  };
  const Case cases[] = {
      {"root file, size 0", file("C:\ta.txt", '1', 0), "2C:\ta.txt\t10000000000000\n"},
      {"size 1234", file("C:\\Docs\ta.txt", '3', 1234), "2C:\\Docs\ta.txt\t30000000001234\n"},
      {"largest size", file("C:\\D\tb", '2', 9'999'999'999'999ULL),
       "2C:\\D\tb\t29999999999999\n"},
      {"folder-only", folder("C:\\A", '3'), "2C:\\A\t\b\b\b\t30000000000000\n"},
      {"folder-only root", folder("C:", '5'), "2C:\t\b\b\b\t50000000000000\n"},
      {"added", added("E:\\表\tソ.txt", '4', 77), "1E:\\表\tソ.txt\t40000000000077\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected) << c.what;
}

// Thirteen digits hold at most 9,999,999,999,999, so the first size is the smallest that does not
// fit and the second is the largest 64-bit value. The types run from '1' to '5', and '0' and '6'
// are their nearest neighbours.
TEST(ListLineFormat, RefusesSizesAndTypesTheFieldsCannotHold) {
  std::string out = "keep";
  EXPECT_FALSE(append_file_line(out, "C:\ta", '1', 10'000'000'000'000ULL));
  EXPECT_FALSE(append_added_line(out, "C:\ta", '1', 18'446'744'073'709'551'615ULL));
  EXPECT_FALSE(append_file_line(out, "C:\ta", '6', 1));
  EXPECT_FALSE(append_file_line(out, "C:\ta", '0', 1));
  EXPECT_FALSE(append_folder_only_line(out, "C:\\a", '\0'));
  // A refused call must leave the text untouched; half a line in it would damage the list it is
  // being appended to.
  EXPECT_EQ(out, "keep");
}

TEST(TabJoinedPath, ReplacesTheLastRealBackslash) {
  EXPECT_EQ(tab_joined_path("C:\\a.txt"), "C:\ta.txt");
  EXPECT_EQ(tab_joined_path("C:\\Docs\\sub\\a.txt"), "C:\\Docs\\sub\ta.txt");
  // 表 and ソ end in 0x5C; the separator is the backslash before the name.
  EXPECT_EQ(tab_joined_path("C:\\予定表\\ソ"), "C:\\予定表\tソ");
  // The last byte of this path is 0x5C, the second half of 表. A plain byte search from the end
  // would put the TAB there, cutting the character and leaving an empty name.
  EXPECT_EQ(tab_joined_path("C:\\a\\表"), "C:\\a\t表");
}

TEST(ListLineParse, FieldsAndKeys) {
  const ListLine line = parse_list_line("2C:\\Docs\\sub\ta.txt\t30000000001234\n");
  // ASSERT ends the test here if the line is refused, so the field checks below run on a
  // well-formed line only.
  ASSERT_TRUE(line.well_formed);
  EXPECT_EQ(line.status(), '2');
  EXPECT_EQ(line.type(), '3');
  EXPECT_EQ(line.size(), 1234u);
  EXPECT_EQ(line.folder(), "C:\\Docs\\sub");
  EXPECT_EQ(line.name(), "a.txt");
  EXPECT_EQ(line.full_path(), "C:\\Docs\\sub\\a.txt");
  EXPECT_FALSE(line.is_folder_only());
  // This key leaves out the status, the drive letter, the colon and the backslash, four bytes in
  // all. The cross-type key drops only the status and so keeps the drive. Both stop before the TAB
  // in front of the type digit.
  EXPECT_EQ(line.within_type_key(), "Docs\\sub\ta.txt");
  EXPECT_EQ(line.cross_type_key(), "C:\\Docs\\sub\ta.txt");

  const ListLine root = parse_list_line("2C:\ta.txt\t10000000000000\n");
  ASSERT_TRUE(root.well_formed);
  EXPECT_EQ(root.folder(), "C:");
  EXPECT_EQ(root.name(), "a.txt");
  // The folder of a root file is C: without a backslash; full_path puts one where the TAB stands.
  EXPECT_EQ(root.full_path(), "C:\\a.txt");

  const ListLine folder = parse_list_line("2C:\\A\t\b\b\b\t20000000000000\n");
  ASSERT_TRUE(folder.well_formed);
  EXPECT_TRUE(folder.is_folder_only());
  // The three backspaces mark the line and are no real name, so the path is that of the folder
  // alone.
  EXPECT_EQ(folder.full_path(), "C:\\A");
  EXPECT_EQ(folder.size(), 0u);

  const ListLine largest = parse_list_line("2C:\\A\tb\t19999999999999\n");
  ASSERT_TRUE(largest.well_formed);
  EXPECT_EQ(largest.size(), 9'999'999'999'999ULL);
}

TEST(ListLineParse, KeysOfLinesDifferingOnlyInTheDriveLetter) {
  const ListLine c = parse_list_line("2C:\\data\tx.txt\t10000000000001\n");
  const ListLine d = parse_list_line("2D:\\data\tx.txt\t10000000000001\n");
  ASSERT_TRUE(c.well_formed && d.well_formed);
  // Without the drive letter both lines give data, TAB, x.txt, so they match within a type. The
  // cross-type key still tells C: from D:.
  EXPECT_EQ(c.within_type_key(), d.within_type_key());
  EXPECT_NE(c.cross_type_key(), d.cross_type_key());
  // A root file never shares a key with a file in a folder of the same name.
  const ListLine root = parse_list_line("2C:\tdata\t10000000000001\n");
  const ListLine sub = parse_list_line("2C:\\data\t\b\b\b\t10000000000000\n");
  // In the folder's key a TAB and the three backspaces follow data, while nothing follows it in
  // the root file's key.
  EXPECT_NE(root.within_type_key(), sub.within_type_key());
}

TEST(ListLineParse, DamagedLinesAreRecognised) {
  // Apart from the NUL this line has the right form, with two TABs and 14 digits, so the NUL alone
  // must get it refused.
  static const char kNulLine[] = "2C:\\A\tb\0c\t10000000000001\n";
  // The length is given because a string built from the bare pointer would stop at the NUL.
  // Subtracting 1 leaves out the literal's own terminator.
  const std::string nul_line(kNulLine, sizeof kNulLine - 1);
  const char* cases[] = {
      "\n",
      "no tabs at all\n",
      "2C:\\A\tb10000000000001\n",          // one TAB
      "2C:\\A\tb\t1000000000001\n",         // 12 digits
      "2C:\\A\tb\t100000000000001\n",       // 14 digits
      "2C:\\A\tb\t1000000x000001\n",        // not a digit
      "2C:\\A\tb\t10000000000001\r\n",      // CR before LF
      "2C:\\A\tb\t60000000000001\n",        // type digit out of range
      "2C:\\A\tb\t\t0000000000001\n",       // a third TAB where the type belongs
      "2C\tA\tb\t10000000000001\n",         // folder too short for the key offset
      "2\tA\tb\t10000000000001\n",
      "2C:\\A\tb\t1",                       // short tail
  };
  for (const char* text : cases) {
    EXPECT_FALSE(parse_list_line(text).well_formed) << text;
  }
  EXPECT_FALSE(parse_list_line(nul_line).well_formed);
}

// The type and size are the 14 characters after the second TAB, whether an LF or the end of the
// text follows. With 13 of them, as in the last check, the line is damaged and not read as a
// shorter size.
TEST(ListLineParse, LastLineWithoutLfEndsWithTheText) {
  const ListLine line = parse_list_line("2C:\\A\tb\t10000000000001");
  ASSERT_TRUE(line.well_formed);
  EXPECT_EQ(line.size(), 1u);
  EXPECT_EQ(line.type(), '1');
  EXPECT_FALSE(parse_list_line("2C:\\A\tb\t1000000000001").well_formed);
}

// The loop hands pos back to next_list_line, which moves it past the line it returns. Damaged text
// comes back as a line of its own with well_formed false, so callers can keep it instead of losing
// it.
TEST(NextListLine, EveryByteBelongsToOneLine) {
  const std::string text = "2C:\\A\tb\t10000000000001\ngarbage\n2C:\\A\tc\t10000000000002";
  std::size_t pos = 0;
  ListLine line;
  std::string joined;
  int well_formed = 0;
  int lines = 0;
  while (next_list_line(text, pos, line)) {
    // The offset counts from the start of the whole text, and bytes includes the LF where there is
    // one.
    EXPECT_EQ(text.substr(line.offset, line.bytes.size()), line.bytes);
    joined += line.bytes;
    well_formed += line.well_formed ? 1 : 0;
    ++lines;
  }
  // Equal texts prove that the lines neither overlap nor leave gaps, the last one without LF
  // included.
  EXPECT_EQ(joined, text);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(well_formed, 2);
}

}  // namespace
