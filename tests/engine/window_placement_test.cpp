// Default placements of the home, list and progress windows from the layout values.
#include "engine/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace bk::engine {
namespace {

const FrameMetrics kFrame{8, 31};
const WorkArea kWorkArea{0, 0, 1920, 1040};

TEST(WindowPlacementTest, DefaultsOnA1920By1040WorkArea) {
  store::LayoutValues layout;  // font unit 7, nothing placed
  WindowRect home = home_window_placement(kFrame, kWorkArea, layout);
  EXPECT_EQ(home.x, 960 - 220);
  EXPECT_EQ(home.y, 311);  // trunc(520 - 208.25)
  EXPECT_EQ(home.width, 434 + 16);
  EXPECT_EQ(home.height, 378 + 39);

  WindowRect list = list_window_placement(kWorkArea, layout);
  EXPECT_EQ(list.width, 588);
  EXPECT_EQ(list.height, 416);
  EXPECT_EQ(list.x, 666);
  EXPECT_EQ(list.y, 312);
  EXPECT_EQ(layout.list_width, 588) << "the default size is stored at once";
  EXPECT_EQ(layout.list_height, 416);

  ProgressGeometry progress = progress_window_geometry(kFrame, kWorkArea, layout);
  EXPECT_EQ(progress.y + progress.height, 1040 - 104);
}

TEST(WindowPlacementTest, StoredValuesWinAndTheListWidthIsLimited) {
  store::LayoutValues layout;
  layout.home_left = 5;
  layout.home_top = 6;
  layout.list_left = 7;
  layout.list_top = 8;
  layout.list_width = 3000;
  layout.list_height = 500;
  WindowRect home = home_window_placement(kFrame, kWorkArea, layout);
  EXPECT_EQ(home.x, 5);
  EXPECT_EQ(home.y, 6);
  WindowRect list = list_window_placement({100, 0, 1380, 1000}, layout);
  EXPECT_EQ(list.width, 1280);
  EXPECT_EQ(list.height, 500);
  EXPECT_EQ(list.x, 7);
  EXPECT_EQ(list.y, 8);
  EXPECT_EQ(layout.list_width, 3000) << "a stored size is not rewritten";

  store::LayoutValues fresh;
  WindowRect narrow = list_window_placement({0, 0, 500, 800}, fresh);
  EXPECT_EQ(narrow.width, 500);
  EXPECT_EQ(narrow.x, 0);
}

TEST(WindowPlacementTest, ProgressPositionRoundTrip) {
  // The file's 77777 in value 8 is "not set": the default place, 744 x 102 for u = 7, centred,
  // its bottom edge B/10 above the work area's.
  store::LayoutValues layout =
      store::parse_layout("07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n");
  ProgressGeometry g = progress_window_geometry(kFrame, kWorkArea, layout);
  EXPECT_EQ(g.width, 744);
  EXPECT_EQ(g.height, 102);
  EXPECT_EQ(g.x, 960 - 372);
  EXPECT_EQ(g.y, 1040 - 104 - 102);

  // A window left partly off the left edge is stored at 0, written as such, and comes back
  // there: 0 is a place, not "not set".
  store_progress_position(layout, stored_window_position(-3, 420));
  EXPECT_EQ(layout.progress_left, 0);
  EXPECT_EQ(layout.progress_top, 420);
  const std::string written = store::format_layout(layout);
  EXPECT_EQ(written, "07\n77777\n77777\n77777\n77777\n77777\n77777\n00000\n00420");
  g = progress_window_geometry(kFrame, kWorkArea, store::parse_layout(written));
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 420);

  WindowRect outer = tracked_outer_size(728, 63, kFrame);
  EXPECT_EQ(outer.width, 744);
  EXPECT_EQ(outer.height, 102);
}

}  // namespace
}  // namespace bk::engine
