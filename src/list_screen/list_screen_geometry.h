// Where the list screen's zones lie and what the pointer is over: the zone band along the
// bottom, the five type zones and the delete zone, the help marks and the abort label.
//
// Every place is a multiple of the font unit u; fractional bounds are computed and
// compared in single precision, and every bound is exclusive.
#pragma once

#include <array>

#include "store/type_labels.h"

namespace bk::list_screen {

struct Rgb {
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
};

inline bool operator==(const Rgb& a, const Rgb& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline constexpr Rgb kWindowColour{200, 200, 255};   // background, labels, help marks
inline constexpr Rgb kHoverColour{255, 0, 0};        // a hovered zone; the help marks' text
inline constexpr Rgb kPresentColour{255, 255, 190};  // a type zone whose list exists
inline constexpr Rgb kAbsentColour{255, 255, 255};   // no list; the delete zone at rest
inline constexpr Rgb kTextColour{0, 0, 0};

inline constexpr int kZoneCount = store::kTypeCount + 1;  // the five types, then delete

struct Zone {
  char type = 0;             // '1'..'5'; 0 for the delete zone
  const char* text = "";     // drawn as it is, spaces included
  int x = 0;                 // where the text is drawn
  float left = 0, right = 0;  // the pointer's x must lie strictly between
};

// The six zones for font unit `u`, types '1'..'5' in order, the delete zone last.
std::array<Zone, kZoneCount> list_zones(int u);

// The text row of the zones: y = h - 3u for a client area `h` high.
int zone_row_y(int u, int h);

// True when the pointer (x, y) is in the zone band: h - 3.5u < y < h.
bool in_zone_band(int u, int h, int x, int y);

// The type zone under the pointer, '1'..'5', or 0 (outside the band, between zones, or on
// the delete zone).
char type_zone_at(int u, int h, int x, int y);

// True when the pointer is over the delete zone.
bool delete_zone_at(int u, int h, int x, int y);

// True when the pointer is over the abort label of a running scan: 2u < x < 12u,
// u/2 < y < 3u (u/2 truncated).
bool in_abort_label(int u, int x, int y);

struct ZonePaint {
  const char* text = "";
  int x = 0;
  int y = 0;
  Rgb background;
};

struct BandPaint {
  std::array<ZonePaint, kZoneCount> zones;
  char hovered_type = 0;       // '1'..'5' when a type zone is hovered
  bool delete_hovered = false;
};

// How the zones are drawn with the pointer at (x, y): a hovered zone red, a type zone with
// a list in the existing-list colour, the others white. `present[t - '1']` tells whether
// type t has a list.
BandPaint plan_band(int u, int h, int x, int y,
                    const std::array<bool, store::kTypeCount>& present);

struct Point {
  int x = 0;
  int y = 0;
};

inline bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// The red help marks: beside the search box, after the type zones and after the delete zone.
std::array<Point, 3> help_mark_positions(int u, int h);

// The current type after a paint with `hovered` ('1'..'5' or 0): a hovered type becomes the
// current type unless a registration runs.
char current_type_after_hover(char current, char hovered, bool registration_idle);

}  // namespace bk::list_screen
