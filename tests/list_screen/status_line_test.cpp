// The list screen's status line: which texts, where, for each registration state.
#include "list_screen/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bk::list_screen;

// Fills a ListDisplay and a StatusLineInput by hand, passes both to status_line_texts and compares
// the placed texts with literal positions and strings through expect_texts. Only the fields a test
// names are set, so the rest keep their defaults, among them the kind of count shown and the
// missing free space. No window or drive is involved.
ListDisplay display_of(int shown_files, int destination_files, std::uint64_t total) {
  ListDisplay display;
  display.rows.displayed_file_lines = shown_files;
  display.destination_file_lines = destination_files;
  display.size_total = total;
  return display;
}

// The sizes must agree before the loop, because it indexes both vectors by the expected count. The
// order of the texts counts too.
void expect_texts(const std::vector<PlacedText>& seen, const std::vector<PlacedText>& expected) {
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].x, expected[i].x);
    EXPECT_EQ(seen[i].y, expected[i].y);
    EXPECT_EQ(seen[i].text, expected[i].text);
  }
}

// The expected columns are multiples of the font unit: 14, 91, 245, 308 and 399 are 2, 13, 35, 44
// and 57 times 7.
TEST(StatusLine, FileCountsTotalAndFreeSpaceAtTheirColumnsAtUnit7) {
  StatusLineInput input;
  input.font_unit = 7;
  input.free_space_shown = true;
  input.root = "E:\\";
  input.free_space_text = "1.50 GB";
  expect_texts(status_line_texts(display_of(3, 35, 1536), input),
               {{14, 3, "ファイル数"},
                {91, 3, "3 / 35"},
                {245, 3, "総サイズ"},
                {308, 3, "1.50 KB             "},
                {399, 3, "E:\\の空き領域 1.50 GB             "}});
}

// The same multiples hold at unit 12, so 2, 13, 35 and 44 give 24, 156, 420 and 528.
TEST(StatusLine, WithoutFreeSpaceQueriesTheFreeSpaceIsLeftOutAtUnit12) {
  StatusLineInput input;
  input.font_unit = 12;
  expect_texts(status_line_texts(display_of(0, 0, 0), input),
               {{24, 6, "ファイル数"},
                {156, 6, "0 / 0"},
                {420, 6, "総サイズ"},
                {528, 6, "0 B             "}});
}

TEST(StatusLine, TheMergeShowsItsProgressInsteadOfTheFileCounts) {
  StatusLineInput input;
  input.font_unit = 7;
  input.counts = CountShown::kDuplicateCheck;
  input.merge_done = 1001;
  input.merge_total = 5000;
  expect_texts(status_line_texts(display_of(3, 35, 0), input),
               {{14, 3, "重複検査　1001 / 5000"},
                {245, 3, "総サイズ"},
                {308, 3, "0 B             "}});
  // With no count chosen the left part vanishes, while the size total stays at its column.
  input.counts = CountShown::kNothing;
  expect_texts(status_line_texts(display_of(3, 35, 0), input),
               {{245, 3, "総サイズ"}, {308, 3, "0 B             "}});
}

}  // namespace
