// Pointer tracking over the zone band and the name column's width.
#include "list_screen/list_pointer.h"

#include <algorithm>

#include "list_screen/list_screen_geometry.h"

namespace bk::list_screen {

namespace {

constexpr int kColumnSlack = 3;
constexpr int kNarrowestColumn = 50;

}  // namespace

PointerStep track_pointer(PointerTracker& tracker, int x, int y, bool clicked, int u, int h) {
  PointerStep step;
  step.x = x;
  step.y = y;
  step.client_height = h;
  step.active = clicked || x != tracker.x || y != tracker.y;
  tracker.x = x;
  tracker.y = y;
  if (!step.active) return step;
  step.in_band = in_zone_band(u, h, x, y);
  if (step.in_band) {
    step.repaint = true;
    tracker.band_repaint = true;
  } else if (tracker.band_repaint) {
    step.repaint = true;
    tracker.band_repaint = false;
  }
  return step;
}

int wanted_column_chars(const std::vector<DisplayRow>& rows, int top, int per_page) {
  std::size_t longest = 0;
  const int count = static_cast<int>(rows.size());
  for (int i = std::max(top, 0); i <= top + per_page && i < count; ++i) {
    longest = std::max(longest, rows[static_cast<std::size_t>(i)].name.size());
  }
  return std::max(static_cast<int>(longest) + kColumnSlack, kNarrowestColumn);
}

int column_width_for_hint(ColumnSizer& sizer, const std::vector<DisplayRow>& rows, int top,
                          int per_page, int u) {
  if (top == sizer.last_top) return 0;
  sizer.last_top = top;
  const int wanted = wanted_column_chars(rows, top, per_page);
  if (wanted == sizer.last_width) return 0;
  sizer.last_width = wanted;
  return wanted * u;
}

}  // namespace bk::list_screen
