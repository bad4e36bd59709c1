// Shortening of the path line, byte for byte, with double-byte characters at the cuts.
#include "engine/progress_path_line.h"

#include <gtest/gtest.h>

namespace bk::engine {
namespace {

std::string digits(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

TEST(ProgressPathLineTest, ShortTextIsShownWhole) {
  EXPECT_EQ(progress_path_line("C:\\Docs\\a.txt", 100), "C:\\Docs\\a.txt");
  EXPECT_EQ(progress_path_line(digits(97), 100), digits(97));  // n < w - 2
  EXPECT_EQ(progress_path_line("", 100), "");
}

TEST(ProgressPathLineTest, LongTextKeepsHeadEllipsisAndTail) {
  std::string path = digits(150);
  std::string line = progress_path_line(path, 100);
  EXPECT_EQ(line, path.substr(0, 76) + "..." + path.substr(131));
  EXPECT_EQ(line.size(), 98u);

  // At n = w - 2 the shortening starts already.
  std::string edge = digits(98);
  EXPECT_EQ(progress_path_line(edge, 100), edge.substr(0, 76) + "..." + edge.substr(79));
}

TEST(ProgressPathLineTest, DoubleByteCharactersAtTheCutsStayWhole) {
  // 表 (95 5C) starting at byte 75 begins before 76: kept whole, head is 77 bytes.
  std::string head = digits(75) + "表";
  std::string path = head + digits(150 - head.size());
  ASSERT_EQ(path.size(), 150u);
  EXPECT_EQ(progress_path_line(path, 100), head + "..." + path.substr(131));

  // ソ (83 5C) at bytes 130-131 ends after 131: kept whole, the tail is 20 bytes.
  std::string tail_path = digits(130) + "ソ" + digits(18);
  ASSERT_EQ(tail_path.size(), 150u);
  EXPECT_EQ(progress_path_line(tail_path, 100),
            tail_path.substr(0, 76) + "..." + "ソ" + digits(18));

  // A double-byte run across both cuts: no half character anywhere.
  std::string wide;
  for (int i = 0; i < 75; ++i) wide += "鏡";
  std::string line = progress_path_line(wide, 100);
  std::string expected;
  for (int i = 0; i < 38; ++i) expected += "鏡";  // starts 0..74 < 76
  expected += "...";
  for (int i = 0; i < 10; ++i) expected += "鏡";  // ends 132..150 > 131
  EXPECT_EQ(line, expected);
}

TEST(ProgressPathLineTest, EscapesAtTheCutsStayWhole) {
  // ?u00E9 (é) starting at byte 73 begins before 76: kept whole, the head is 79 bytes.
  const std::string head = digits(73) + "?u00E9";
  const std::string path = head + digits(150 - head.size());
  EXPECT_EQ(progress_path_line(path, 100), head + "..." + path.substr(131));

  // ?U01F600 (an emoji) at bytes 126..133 ends after 131: kept whole with the tail.
  const std::string tail_path = digits(126) + "?U01F600" + digits(16);
  ASSERT_EQ(tail_path.size(), 150u);
  EXPECT_EQ(progress_path_line(tail_path, 100),
            tail_path.substr(0, 76) + "..." + "?U01F600" + digits(16));

  // A run of escapes across both cuts: every escape in the line is whole.
  std::string run;
  for (int i = 0; i < 25; ++i) run += "?uD55C";  // 150 bytes of 한
  std::string expected;
  for (int i = 0; i < 13; ++i) expected += "?uD55C";  // starts 0..72 < 76
  expected += "...";
  for (int i = 0; i < 4; ++i) expected += "?uD55C";  // ends 132..150 > 131
  EXPECT_EQ(progress_path_line(run, 100), expected);
}

TEST(ProgressPathLineTest, LoneLeadByteAtTheEndIsDropped) {
  std::string path = digits(149) + "\x95";
  EXPECT_EQ(progress_path_line(path, 100), path.substr(0, 76) + "..." + path.substr(131, 18));
}

TEST(ProgressPathLineTest, NarrowLineWidthShortensAccordingly) {
  std::string path = digits(80);
  // w = 50: head before byte 26, tail after byte 61.
  EXPECT_EQ(progress_path_line(path, 50), path.substr(0, 26) + "..." + path.substr(61));
  // A width too small for any head still shows the tail.
  EXPECT_EQ(progress_path_line(path, 10), "..." + path.substr(61));
}

TEST(ProgressPathLineTest, PaddingFillsToTheLineWidth) {
  EXPECT_EQ(pad_with_spaces("ab", 5), "ab   ");
  EXPECT_EQ(pad_with_spaces("abcdef", 5), "abcdef");
}

}  // namespace
}  // namespace bk::engine
