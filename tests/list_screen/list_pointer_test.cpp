// Pointer tracking over the zone band between passes, and the name column's width from the
// rows the list view shows.
#include "list_screen/list_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bk::list_screen;

struct Pass {
  int x;
  int y;
  bool clicked;
  bool active;
  bool in_band;
  bool repaint;
};

TEST(PointerTracker, RepaintsWhileInTheBandAndOnceAfterLeavingIt) {
  // u = 7, client height 500: band 475.5 < y < 500.
  const Pass passes[] = {
      {0, 0, false, false, false, false},      // resting where the screen started
      {100, 200, false, true, false, false},   // moved above the band
      {100, 200, false, false, false, false},  // resting
      {100, 480, false, true, true, true},     // into the band
      {100, 480, false, false, false, false},  // resting in the band: nothing to redo
      {100, 480, true, true, true, true},      // a click there
      {120, 490, false, true, true, true},     // moving in the band
      {120, 300, false, true, false, true},    // left it: one more repaint
      {130, 300, false, true, false, false},   // moving above it
      {130, 300, true, true, false, false},    // a click above it
  };
  PointerTracker tracker;
  for (std::size_t i = 0; i < std::size(passes); ++i) {
    SCOPED_TRACE(i);
    const Pass& p = passes[i];
    const PointerStep step = track_pointer(tracker, p.x, p.y, p.clicked, 7, 500);
    EXPECT_EQ(step.active, p.active);
    EXPECT_EQ(step.in_band, p.in_band);
    EXPECT_EQ(step.repaint, p.repaint);
  }
}

std::vector<DisplayRow> rows_of_lengths(const std::vector<std::size_t>& lengths) {
  std::vector<DisplayRow> rows;
  for (std::size_t n : lengths) {
    DisplayRow row;
    row.name.assign(n, 'x');
    rows.push_back(row);
  }
  return rows;
}

TEST(ColumnWidth, LongestVisibleNamePlusThreeAtLeastFifty) {
  const std::vector<DisplayRow> rows = rows_of_lengths({10, 60, 20, 80, 30, 5});
  EXPECT_EQ(wanted_column_chars(rows, 0, 0), 50);   // only row 0
  EXPECT_EQ(wanted_column_chars(rows, 0, 1), 63);   // rows 0 and 1
  EXPECT_EQ(wanted_column_chars(rows, 2, 1), 83);   // rows 2 and 3: both ends included
  EXPECT_EQ(wanted_column_chars(rows, 4, 10), 50);  // rows 4 and 5, the rest do not exist
  EXPECT_EQ(wanted_column_chars({}, 0, 20), 50);
}

TEST(ColumnWidth, SetOnlyWhenTheTopRowMovedAndTheWidthChanged) {
  const std::vector<DisplayRow> rows = rows_of_lengths({10, 60, 20, 80, 30, 5, 12});
  ColumnSizer sizer;
  EXPECT_EQ(column_width_for_hint(sizer, rows, 0, 2, 7), 0);     // top row still 0
  EXPECT_EQ(column_width_for_hint(sizer, rows, 1, 2, 7), 83 * 7);
  EXPECT_EQ(column_width_for_hint(sizer, rows, 1, 4, 7), 0);     // same top row
  EXPECT_EQ(column_width_for_hint(sizer, rows, 3, 1, 7), 0);     // moved, width unchanged
  EXPECT_EQ(sizer.last_top, 3);
  EXPECT_EQ(column_width_for_hint(sizer, rows, 4, 2, 12), 50 * 12);
  EXPECT_EQ(column_width_for_hint(sizer, rows, 0, 2, 12), 63 * 12);
}

}  // namespace
