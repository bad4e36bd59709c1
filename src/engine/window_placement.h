// Default placements of the suite's windows and what is stored of them in the layout values.
//
// All values are screen pixels of the whole window (frame included); integer divisions
// truncate toward zero and fractional products are computed in single precision.
#pragma once

#include "engine/progress_geometry.h"
#include "store/layout_settings.h"

namespace bk::engine {

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Home window: client 62u x 54u, so (62u + 2 border) x (54u + border + top); at layout
// values 2 and 3, or when value 2 is not set at left R/2 - (63u)/2 and top
// trunc(B/2 - 29.75u).
WindowRect home_window_placement(const FrameMetrics& frame, const WorkArea& work_area,
                                 const store::LayoutValues& layout);

// List window: size from values 6 and 7, or when value 6 is not set 84u x trunc(B / 2.5),
// which is then stored as values 6 and 7 at once. The width is limited to the work area's
// width either way. Position from values 4 and 5, or centred in the work area.
WindowRect list_window_placement(const WorkArea& work_area, store::LayoutValues& layout);

// Progress window geometry for the font unit and values 8 and 9 of `layout`.
ProgressGeometry progress_window_geometry(const FrameMetrics& frame, const WorkArea& work_area,
                                          const store::LayoutValues& layout);

// The progress window's last position becomes values 8 and 9 (at the end of a run).
void store_progress_position(store::LayoutValues& layout, const WindowPosition& position);

// Outer size recorded for a window whose client area is `client_width` x `client_height`:
// client width + 2 border, client height + border + top.
WindowRect tracked_outer_size(int client_width, int client_height, const FrameMetrics& frame);

}  // namespace bk::engine
