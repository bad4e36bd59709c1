// Following the pointer over the list screen between passes of the inner loop, so that the
// zones are repainted when it enters, moves in and leaves the zone band, and the column
// width that the visible rows need.
#pragma once

#include <vector>

#include "list_screen/display_rows.h"

namespace bk::list_screen {

struct PointerTracker {
  int x = 0;  // where the pointer was at the last pass; (0, 0) at screen entry
  int y = 0;
  bool band_repaint = false;  // the zones were repainted for a pointer in the band
};

struct PointerStep {
  bool active = false;      // the pointer moved or the button was pressed: test hotspots
  bool in_band = false;     // the pointer is in the zone band
  bool repaint = false;     // repaint the window (without erasing) to redraw the zones
  int x = 0;                // the pointer in client coordinates
  int y = 0;
  int client_height = 0;    // h, the client height the band was found in
};

// One pass with the pointer at (x, y) and the click flag `clicked`.
PointerStep track_pointer(PointerTracker& tracker, int x, int y, bool clicked, int u, int h);

struct ColumnSizer {
  int last_top = 0;    // the list view's top row when the width was last considered
  int last_width = 0;  // characters of the width last set
};

// Characters the name column needs for rows `top` to `top + per_page` (both included, as far
// as they exist): the longest name text in bytes plus 3, at least 50.
int wanted_column_chars(const std::vector<DisplayRow>& rows, int top, int per_page);

// The list view's cache hint with `top` as its top row: the new width in pixels (u per
// character) when the top row moved and the visible rows want another width, else 0.
int column_width_for_hint(ColumnSizer& sizer, const std::vector<DisplayRow>& rows, int top,
                          int per_page, int u);

}  // namespace bk::list_screen
