// Progress window geometry: all coordinates are multiples of the font unit.
#include "engine/progress_geometry.h"

#include <algorithm>

namespace bk::engine {

namespace {

// Computes the progress window's size, place and drawing coordinates from plain numbers, without
// calling the window system. Lengths scale with the font unit, and fractions of a pixel are cut
// off, not rounded.
constexpr int kFullLineWidth = 100;
constexpr int kWorkAreaMargin = 16;
constexpr int kProbeClientWidth = 800;
constexpr int kProbeClientHeight = 600;

int trunc_float_times(float factor, int font_unit) {
  return static_cast<int>(factor * static_cast<float>(font_unit));
}

}  // namespace

FrameMetrics frame_metrics_from_outer(int outer_width, int outer_height) {
  FrameMetrics frame;
  // The extra width is split between two side borders, and the bottom border is taken to be as
  // wide: an outer size of 816 x 639 gives border 8 and top 639 - 600 - 8 = 31.
  frame.border = (outer_width - kProbeClientWidth) / 2;
  frame.top = outer_height - kProbeClientHeight - frame.border;
  return frame;
}

ProgressGeometry progress_window_geometry(const FrameMetrics& frame, const WorkArea& work_area,
                                          int font_unit, int layout_x, int layout_y) {
  const int u = font_unit;
  const int side = 2 * (frame.border + 2 * u);
  const int right = work_area.right;
  const int bottom = work_area.bottom;

  ProgressGeometry g;
  // With u = 8 and border 8, side is 2 * (8 + 16) = 48, so the full line needs 800 + 48 pixels and
  // a right edge of at least 864. At a right edge of 640 the content is 640 - 48 - 16 = 576
  // pixels, or 72 characters.
  if (kFullLineWidth * u + side <= right - kWorkAreaMargin) {
    g.line_width = kFullLineWidth;
    g.content_width = kFullLineWidth * u;
  } else {
    // A screen too narrow even for one character still gets a usable line.
    g.content_width = std::max(right - side - kWorkAreaMargin, u);
    g.line_width = g.content_width / u;
  }
  g.width = side + g.content_width;
  g.height = 9 * u + frame.top + frame.border;
  // Only layout_x decides: when it is not set, layout_y is ignored even if it holds a position.
  if (layout_x == kPlacementNotSet) {
    g.x = right / 2 - g.width / 2;
    g.y = bottom - bottom / 10 - g.height;
  } else {
    g.x = layout_x;
    g.y = layout_y;
  }
  return g;
}

WindowPosition position_within_work_area(const WorkArea& work_area, int x, int y, int width,
                                         int height) {
  // std::clamp needs an upper limit not below the lower one, so a window larger than the area gets
  // the area's left or top edge as both limits.
  const int max_x = std::max(work_area.right - width, work_area.left);
  const int max_y = std::max(work_area.bottom - height, work_area.top);
  return {std::clamp(x, work_area.left, max_x), std::clamp(y, work_area.top, max_y)};
}

WindowPosition stored_window_position(int outer_left, int outer_top) {
  return {std::max(outer_left, 0), std::max(outer_top, 0)};
}

ControlRect abort_button_rect(int font_unit) {
  return {2 * font_unit, trunc_float_times(0.7f, font_unit), 8 * font_unit,
          trunc_float_times(2.8f, font_unit)};
}

int frame_pen_width(int font_unit) { return static_cast<int>(0.58 * font_unit); }

int bar_pen_width(int font_unit) { return static_cast<int>(0.5 * font_unit); }

int bar_end_x(int font_unit, int line_width, int transferred_megabytes, int file_megabytes) {
  const int start = 2 * font_unit;
  const int full = font_unit * (line_width + 2);
  if (file_megabytes == 0) return start;
  // With u = 8 and a line of 100, full is 816: 50 of 200 megabytes end at 204, while 1 of 200
  // gives 4 and is raised to the start, 16. Multiplying as double also keeps large products from
  // overflowing int.
  const double end = static_cast<double>(full) * transferred_megabytes /
                     static_cast<double>(static_cast<unsigned>(file_megabytes));
  if (end >= full) return full;
  return std::max(static_cast<int>(end), start);
}

}  // namespace bk::engine
