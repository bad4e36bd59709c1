// Size and placement of the progress window from frame metrics, work area and font unit.
#include "engine/progress_geometry.h"

#include <gtest/gtest.h>

namespace bk::engine {
namespace {

const FrameMetrics kFrame{8, 31};  // an 816 x 639 probe window

TEST(ProgressGeometryTest, FrameMetricsFromTheProbeWindow) {
  FrameMetrics frame = frame_metrics_from_outer(816, 639);
  EXPECT_EQ(frame.border, 8);
  EXPECT_EQ(frame.top, 31);
  FrameMetrics none = frame_metrics_from_outer(800, 600);
  EXPECT_EQ(none.border, 0);
  EXPECT_EQ(none.top, 0);
}

TEST(ProgressGeometryTest, FontUnitSevenOnAWideWorkArea) {
  ProgressGeometry g =
      progress_window_geometry(kFrame, {0, 0, 1920, 1040}, 7, kPlacementNotSet, kPlacementNotSet);
  EXPECT_EQ(g.line_width, 100);
  EXPECT_EQ(g.content_width, 700);
  EXPECT_EQ(g.width - 2 * kFrame.border, 728);            // client width 4u + 100u
  EXPECT_EQ(g.height - kFrame.top - kFrame.border, 63);   // client height 9u
  // Centred, bottom edge at nine tenths of the work area.
  EXPECT_EQ(g.x, 960 - g.width / 2);
  EXPECT_EQ(g.y, 1040 - 104 - g.height);
  EXPECT_EQ(g.y + g.height, 936);
}

TEST(ProgressGeometryTest, StoredPlacementIsUsed) {
  ProgressGeometry g = progress_window_geometry(kFrame, {0, 0, 1920, 1040}, 7, 12, 34);
  EXPECT_EQ(g.x, 12);
  EXPECT_EQ(g.y, 34);
  // Value 9 alone does not count: only value 8 decides.
  ProgressGeometry d = progress_window_geometry(kFrame, {0, 0, 1920, 1040}, 7, kPlacementNotSet, 34);
  EXPECT_EQ(d.y, 1040 - 104 - d.height);
}

TEST(ProgressGeometryTest, NarrowWorkAreaShortensTheLine) {
  struct Case {
    int right, u, line_width, content_width;
  };
  // side part s = 2 (8 + 2u); 100u + s must not exceed R - 16.
  const Case cases[] = {
      {1920, 12, 100, 1200},  // 1264 <= 1904
      {800, 7, 100, 700},     // 744 <= 784
      {760, 7, 100, 700},     // 744 <= 744: exactly fits
      {759, 7, 99, 699},      // W = 759 - 44 - 16
      {1024, 12, 78, 944},    // W = 1024 - 64 - 16
      {640, 12, 46, 560},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "R=" << c.right << " u=" << c.u);
    ProgressGeometry g = progress_window_geometry(kFrame, {0, 0, c.right, 600}, c.u,
                                                  kPlacementNotSet, kPlacementNotSet);
    EXPECT_EQ(g.line_width, c.line_width);
    EXPECT_EQ(g.content_width, c.content_width);
    EXPECT_EQ(g.width, 2 * (kFrame.border + 2 * c.u) + c.content_width);
    EXPECT_LE(g.width, c.right - 16) << "the window fits the work area";
  }
}

TEST(ProgressGeometryTest, StoredPositionIsNeverNegative) {
  WindowPosition p = stored_window_position(100, 200);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 200);
  WindowPosition off = stored_window_position(-5, -50);
  EXPECT_EQ(off.x, 0);
  EXPECT_EQ(off.y, 0);
}

TEST(ProgressGeometryTest, ButtonPensAndBar) {
  ControlRect b = abort_button_rect(7);
  EXPECT_EQ(b.x, 14);
  EXPECT_EQ(b.y, 4);       // trunc(4.9)
  EXPECT_EQ(b.width, 56);
  EXPECT_EQ(b.height, 19);  // trunc(19.6)
  EXPECT_EQ(abort_button_rect(10).y, 7);
  EXPECT_EQ(frame_pen_width(7), 4);
  EXPECT_EQ(bar_pen_width(7), 3);
  EXPECT_EQ(frame_pen_width(12), 6);

  EXPECT_EQ(bar_end_x(7, 100, 0, 0), 14) << "a file under 1 MiB keeps the bar at its start";
  EXPECT_EQ(bar_end_x(7, 100, 0, 10), 14);
  EXPECT_EQ(bar_end_x(7, 100, 5, 10), 357);
  EXPECT_EQ(bar_end_x(7, 100, 10, 10), 714);
  EXPECT_EQ(bar_end_x(7, 100, 4096, 4096), 714);
  EXPECT_EQ(bar_end_x(7, 100, 20, 10), 714) << "never past the frame";
  EXPECT_EQ(bar_end_x(7, 100, 1, 4096), 14);
}

TEST(ProgressGeometryTest, PositionWithinWorkArea) {
  struct Case {
    int x, y, width, height, want_x, want_y;
  };
  const WorkArea area{0, 0, 1920, 1040};
  const Case cases[] = {
      {100, 200, 744, 102, 100, 200},      // inside: unchanged
      {99999, -5000, 744, 102, 1176, 0},   // far off right and above
      {-5000, 99999, 744, 102, 0, 938},    // far off left and below
      {1900, 1000, 744, 102, 1176, 938},   // mostly over the corner
      {500, 500, 3000, 2000, 0, 0},        // larger than the work area: top-left corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    WindowPosition p = position_within_work_area(area, c.x, c.y, c.width, c.height);
    EXPECT_EQ(p.x, c.want_x);
    EXPECT_EQ(p.y, c.want_y);
  }
  WindowPosition shifted = position_within_work_area({100, 50, 1920, 1040}, -10, -10, 744, 102);
  EXPECT_EQ(shifted.x, 100);
  EXPECT_EQ(shifted.y, 50);
}

}  // namespace
}  // namespace bk::engine
