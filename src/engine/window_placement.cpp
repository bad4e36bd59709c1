// Placement rules for the home, list and progress windows.
#include "engine/window_placement.h"

#include <algorithm>

namespace bk::engine {

// Turns the font unit, frame sizes, work area and stored layout values into window rectangles. For
// the home and list windows, an unset left value selects the default for both coordinates,
// whatever the top value holds. The list window also writes its default size back into the layout,
// so later calls see it as stored.
WindowRect home_window_placement(const FrameMetrics& frame, const WorkArea& work_area,
                                 const store::LayoutValues& layout) {
  const int u = layout.font_unit;
  WindowRect rect;
  // With u = 10, border 8 and top 31 this gives 636 x 579.
  rect.width = 62 * u + 2 * frame.border;
  rect.height = 54 * u + frame.border + frame.top;
  if (layout.home_left == store::kNotSet) {
    rect.x = work_area.right / 2 - (63 * u) / 2;
    rect.y = static_cast<int>(static_cast<float>(work_area.bottom / 2) -
                              29.75f * static_cast<float>(u));
  } else {
    rect.x = layout.home_left;
    rect.y = layout.home_top;
  }
  return rect;
}

WindowRect list_window_placement(const WorkArea& work_area, store::LayoutValues& layout) {
  if (layout.list_width == store::kNotSet) {
    // The layout keeps the full 84u; only the returned rectangle is narrowed to the work area.
    layout.list_width = 84 * layout.font_unit;
    layout.list_height = static_cast<int>(static_cast<float>(work_area.bottom) / 2.5f);
  }
  WindowRect rect;
  rect.width = std::min(layout.list_width, work_area.right - work_area.left);
  rect.height = layout.list_height;
  if (layout.list_left == store::kNotSet) {
    // Uses the width after limiting: right 1920 and width 840 give x = 540.
    rect.x = work_area.right / 2 - rect.width / 2;
    rect.y = work_area.bottom / 2 - rect.height / 2;
  } else {
    rect.x = layout.list_left;
    rect.y = layout.list_top;
  }
  return rect;
}

ProgressGeometry progress_window_geometry(const FrameMetrics& frame, const WorkArea& work_area,
                                          const store::LayoutValues& layout) {
  return progress_window_geometry(frame, work_area, layout.font_unit, layout.progress_left,
                                  layout.progress_top);
}

void store_progress_position(store::LayoutValues& layout, const WindowPosition& position) {
  layout.progress_left = position.x;
  layout.progress_top = position.y;
}

// Fills in the size only; x and y stay 0.
WindowRect tracked_outer_size(int client_width, int client_height, const FrameMetrics& frame) {
  WindowRect rect;
  rect.width = client_width + 2 * frame.border;
  rect.height = client_height + frame.border + frame.top;
  return rect;
}

}  // namespace bk::engine
