// The list screen's layout for a client size at u = 7 and 12, and the home screen's help
// marks.
#include "shell/main_window_layout.h"

#include <gtest/gtest.h>

namespace bk::shell {
namespace {

// The search box starts at 45u and leaves 2u on the right: 600 - 315 - 14 = 271 at u = 7, and 1000
// - 540 - 24 = 436 at u = 12. The list view is 12u lower than the client area: 400 - 84 = 316 and
// 500 - 144 = 356.
TEST(ListLayout, SearchBoxAndListViewFollowTheClientArea) {
  const ListLayout at7 = list_layout(7, 600, 400);
  EXPECT_EQ(at7.search_box.x, 315);
  EXPECT_EQ(at7.search_box.y, 23);
  EXPECT_EQ(at7.search_box.width, 271);
  EXPECT_EQ(at7.search_box.height, 21);
  EXPECT_EQ(at7.list_view.x, 14);
  EXPECT_EQ(at7.list_view.y, 53);
  EXPECT_EQ(at7.list_view.width, 570);
  EXPECT_EQ(at7.list_view.height, 316);
  const ListLayout at12 = list_layout(12, 1000, 500);
  EXPECT_EQ(at12.search_box.x, 540);
  EXPECT_EQ(at12.search_box.y, 39);
  EXPECT_EQ(at12.search_box.width, 436);
  EXPECT_EQ(at12.list_view.y, 91);
  EXPECT_EQ(at12.list_view.width, 949);
  EXPECT_EQ(at12.list_view.height, 356);
}

// Fractions of the unit are truncated: the first mark lies at 53u = 371 and 3.3u = 23.1, which
// gives 23.
TEST(HomeHelpMarks, AtTheirPlaces) {
  const std::vector<PaintedText> home = home_help_marks(7);
  ASSERT_EQ(home.size(), 4u);
  EXPECT_EQ(home[0].x, 371);
  EXPECT_EQ(home[0].y, 23);
  EXPECT_EQ(home[1].x, 399);
  EXPECT_EQ(home[1].y, 192);
  EXPECT_EQ(home[2].x, 385);
  EXPECT_EQ(home[2].y, 255);
  EXPECT_EQ(home[3].x, 259);
  EXPECT_EQ(home[3].y, 318);
}

}  // namespace
}  // namespace bk::shell
