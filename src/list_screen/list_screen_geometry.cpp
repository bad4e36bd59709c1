// The list screen's zone geometry and hit tests in single precision.
#include "list_screen/list_screen_geometry.h"

#include "list_screen/list_display_texts.h"

namespace bk::list_screen {

namespace {

float times(float factor, int u) { return factor * static_cast<float>(u); }

int trunc_times(float factor, int u) { return static_cast<int>(times(factor, u)); }

bool strictly_between(int value, float low, float high) {
  const float v = static_cast<float>(value);
  return v > low && v < high;
}

}  // namespace

std::array<Zone, kZoneCount> list_zones(int u) {
  return {{
      {'1', kTypeZoneTexts[0], 2 * u, times(2.0f, u), times(12.2f, u)},
      {'2', kTypeZoneTexts[1], 13 * u, times(12.8f, u), times(27.0f, u)},
      {'3', kTypeZoneTexts[2], 28 * u, times(27.8f, u), times(42.0f, u)},
      {'4', kTypeZoneTexts[3], 43 * u, times(42.8f, u), times(55.0f, u)},
      {'5', kTypeZoneTexts[4], 56 * u, times(56.0f, u), times(68.0f, u)},
      {0, kDeleteZoneText, 73 * u, times(73.0f, u), times(79.0f, u)},
  }};
}

int zone_row_y(int u, int h) { return h - 3 * u; }

bool in_zone_band(int u, int h, int /*x*/, int y) {
  return static_cast<float>(y) > static_cast<float>(h) - times(3.5f, u) && y < h;
}

char type_zone_at(int u, int h, int x, int y) {
  if (!in_zone_band(u, h, x, y)) return 0;
  for (const Zone& zone : list_zones(u)) {
    if (zone.type && strictly_between(x, zone.left, zone.right)) return zone.type;
  }
  return 0;
}

bool delete_zone_at(int u, int h, int x, int y) {
  if (!in_zone_band(u, h, x, y)) return false;
  const Zone zone = list_zones(u)[kZoneCount - 1];
  return strictly_between(x, zone.left, zone.right);
}

bool in_abort_label(int u, int x, int y) {
  return x > 2 * u && x < 12 * u && y > u / 2 && y < 3 * u;
}

BandPaint plan_band(int u, int h, int x, int y,
                    const std::array<bool, store::kTypeCount>& present) {
  BandPaint paint;
  const bool in_band = in_zone_band(u, h, x, y);
  const std::array<Zone, kZoneCount> zones = list_zones(u);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    const Zone& zone = zones[i];
    const bool hovered = in_band && strictly_between(x, zone.left, zone.right);
    Rgb background = kAbsentColour;
    if (hovered) {
      background = kHoverColour;
      if (zone.type) {
        paint.hovered_type = zone.type;
      } else {
        paint.delete_hovered = true;
      }
    } else if (zone.type && present[i]) {
      background = kPresentColour;
    }
    paint.zones[i] = {zone.text, zone.x, zone_row_y(u, h), background};
  }
  return paint;
}

std::array<Point, 3> help_mark_positions(int u, int h) {
  return {{{trunc_times(41.3f, u), trunc_times(3.8f, u)},
           {68 * u, zone_row_y(u, h)},
           {79 * u, zone_row_y(u, h)}}};
}

char current_type_after_hover(char current, char hovered, bool registration_idle) {
  return hovered && registration_idle ? hovered : current;
}

}  // namespace bk::list_screen
