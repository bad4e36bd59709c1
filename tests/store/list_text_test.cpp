// Counts over a list text: lines, record width, size total and file lines.
#include "store/list_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bk::store;

// Builds small list texts by hand, loads them with make_list_text() and compares the counts with
// known numbers. A counted line ends in a TAB, one digit and a 13-digit size; a name of three
// backspaces makes a folder-only line, which is no file. The totals work on plain bytes, so they
// are checked on loaded and on raw text.
TEST(ListTextCounts, FolderOnlyLinesCountAsLinesButNotAsFiles) {
  const std::string bytes =
      "2C:\ta.txt\t10000000001234\n"
      "2C:\\A\t\b\b\b\t30000000000000\n"
      "2C:\\B\tx\t30000000000010\n";
  const ListText list = make_list_text(bytes);
  EXPECT_EQ(list.line_count, 3);
  EXPECT_EQ(list.record_width, 25 + 4);  // longest line: 25 bytes, LF included
  // 1234 + 0 + 10: the digit in front of the 13 size digits, 1 or 3 here, is not part of the size.
  EXPECT_EQ(size_total_of(list.bytes), 1244u);
  EXPECT_EQ(file_line_count_of(list.bytes), 2);
  EXPECT_EQ(list.bytes, bytes);
}

TEST(ListTextCounts, DamagedLinesAreSkippedNotMerged) {
  struct Case {
    const char* what;
    std::string bytes;
    int lines;
    std::uint64_t total;
    int files;
    std::string loaded;  // the text as loaded: whole lines
  };
  const std::string good = "2C:\\A\tb\t10000000000005\n";
  static const char kNulLine[] = "2C:\\A\tc\0\t10000000000007\n";
  // The length is given because a plain C string would end at the embedded NUL; the - 1 drops only
  // the terminator.
  const std::string nul_line(kNulLine, sizeof kNulLine - 1);
  const Case cases[] = {
      {"empty", "", 0, 0, 0, ""},
      {"no final LF: the line ends with the file",
       good + "2C:\\A\tc\t10000000000007", 2, 12, 2, good + "2C:\\A\tc\t10000000000007\n"},
      {"short tail", "2C:\\A\tc\t100\n" + good, 1, 5, 1, "2C:\\A\tc\t100\n" + good},
      {"no TAB", "hello\n" + good + "world", 1, 5, 1, "hello\n" + good + "world\n"},
      {"12-digit size", good + "2C:\\A\tc\t1000000000007\n", 1, 5, 1,
       good + "2C:\\A\tc\t1000000000007\n"},
      {"NUL bytes", nul_line + good, 1, 5, 1, nul_line + good},
      {"only NULs", std::string(280, '\0'), 0, 0, 0, std::string(280, '\0') + "\n"},
      {"empty lines", "\n\n" + good + "\n", 1, 5, 1, "\n\n" + good + "\n"},
  };
  for (const Case& c : cases) {
    const ListText list = make_list_text(c.bytes);
    EXPECT_EQ(list.line_count, c.lines) << c.what;
    // The totals read the raw text, so the case without a final LF shows that they count an
    // unterminated last line: 5 + 7 = 12.
    EXPECT_EQ(size_total_of(c.bytes), c.total) << c.what;
    EXPECT_EQ(file_line_count_of(c.bytes), c.files) << c.what;
    EXPECT_EQ(list.bytes, c.loaded) << c.what;
  }
}

TEST(ListTextCounts, SizeTotalIsExactBeyondDoublePrecision) {
  // 2^53 + 1 cannot be held by a double; the total is kept in 64-bit integers.
  std::string bytes;
  const std::uint64_t big = 9'007'199'254'740'993ULL;  // 2^53 + 1
  std::uint64_t left = big;
  int i = 0;
  while (left > 0) {
    // A size field holds 13 digits at most, so the total is spread over 901 lines: 900 full ones
    // and a last one of 7199254741893.
    const std::uint64_t part = left > 9'999'999'999'999ULL ? 9'999'999'999'999ULL : left;
    char line[64];
    std::snprintf(line, sizeof line, "2C:\\A\t%06d\t1%013llu\n", i++,
                  static_cast<unsigned long long>(part));
    bytes += line;
    left -= part;
  }
  EXPECT_EQ(size_total_of(bytes), big);
}

}  // namespace
