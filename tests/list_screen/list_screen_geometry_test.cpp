// The list screen's zone band, type zones, delete zone, help marks and abort label at font
// units 7 and 12, with their exclusive fractional bounds.
#include "list_screen/list_screen_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bk::list_screen;

// The delete zone has no type digit, so the probes need a mark of their own for it.
constexpr char kDelete = 'D';  // in the tables: the delete zone

struct Probe {
  int u;
  int h;  // client height
  int x;
  int y;
  char zone;  // '1'..'5', kDelete, or 0 for none
};

// Client height 500 at u = 7 (band 475.5 < y < 500), 700 at u = 12 (band 658 < y < 700).
const Probe kProbes[] = {
    // u = 7: zones drawn at 14, 91, 196, 301, 392 and 511.
    {7, 500, 14, 480, 0},   {7, 500, 15, 480, '1'},  {7, 500, 85, 480, '1'},
    {7, 500, 86, 480, 0},   {7, 500, 89, 480, 0},    {7, 500, 90, 480, '2'},
    {7, 500, 188, 480, '2'}, {7, 500, 189, 480, 0},  {7, 500, 194, 480, 0},
    {7, 500, 195, 480, '3'}, {7, 500, 293, 480, '3'}, {7, 500, 294, 480, 0},
    {7, 500, 299, 480, 0},  {7, 500, 300, 480, '4'}, {7, 500, 384, 480, '4'},
    {7, 500, 385, 480, 0},  {7, 500, 392, 480, 0},   {7, 500, 393, 480, '5'},
    {7, 500, 475, 480, '5'}, {7, 500, 476, 480, 0},  {7, 500, 511, 480, 0},
    {7, 500, 512, 480, kDelete}, {7, 500, 552, 480, kDelete}, {7, 500, 553, 480, 0},
    // u = 7: the band's edges.
    {7, 500, 100, 475, 0},  {7, 500, 100, 476, '2'}, {7, 500, 100, 499, '2'},
    {7, 500, 100, 500, 0},  {7, 500, 520, 475, 0},   {7, 500, 520, 499, kDelete},
    // u = 12: zones drawn at 24, 156, 336, 516, 672 and 876.
    {12, 700, 24, 680, 0},  {12, 700, 25, 680, '1'}, {12, 700, 146, 680, '1'},
    {12, 700, 147, 680, 0}, {12, 700, 153, 680, 0},  {12, 700, 154, 680, '2'},
    {12, 700, 323, 680, '2'}, {12, 700, 324, 680, 0}, {12, 700, 333, 680, 0},
    {12, 700, 334, 680, '3'}, {12, 700, 503, 680, '3'}, {12, 700, 504, 680, 0},
    {12, 700, 513, 680, 0}, {12, 700, 514, 680, '4'}, {12, 700, 659, 680, '4'},
    {12, 700, 660, 680, 0}, {12, 700, 672, 680, 0},  {12, 700, 673, 680, '5'},
    {12, 700, 815, 680, '5'}, {12, 700, 816, 680, 0}, {12, 700, 876, 680, 0},
    {12, 700, 877, 680, kDelete}, {12, 700, 947, 680, kDelete}, {12, 700, 948, 680, 0},
    {12, 700, 200, 658, 0}, {12, 700, 200, 659, '2'}, {12, 700, 200, 699, '2'},
    {12, 700, 200, 700, 0},
};

// Each probe goes through the hit tests and through plan_band, so pointer handling and painting
// must agree on the zone. Hit ranges do not start at the drawn x: at u = 7 zone 2 is drawn at 91
// but hit from 90, while zone 1 is drawn at 14 and hit from 15.
TEST(ListZones, HitTestsWithExclusiveFractionalBounds) {
  for (const Probe& p : kProbes) {
    SCOPED_TRACE("u " + std::to_string(p.u) + " at (" + std::to_string(p.x) + ", " +
                 std::to_string(p.y) + ")");
    const char type = p.zone == kDelete ? 0 : p.zone;
    EXPECT_EQ(type_zone_at(p.u, p.h, p.x, p.y), type);
    EXPECT_EQ(delete_zone_at(p.u, p.h, p.x, p.y), p.zone == kDelete);
    // Presence is left at {}, since the hover result must not depend on which types have lists.
    const BandPaint paint = plan_band(p.u, p.h, p.x, p.y, {});
    EXPECT_EQ(paint.hovered_type, type);
    EXPECT_EQ(paint.delete_hovered, p.zone == kDelete);
  }
}

// The upper edge is h - 3.5u. 500 - 24.5 = 475.5 makes 476 the first row inside; 700 - 42 = 658 is
// itself excluded, so 659 is first.
TEST(ListZones, BandIsBelowHMinus3Point5UAndAboveH) {
  EXPECT_FALSE(in_zone_band(7, 500, 0, 475));
  EXPECT_TRUE(in_zone_band(7, 500, 0, 476));
  EXPECT_TRUE(in_zone_band(7, 500, 0, 499));
  EXPECT_FALSE(in_zone_band(7, 500, 0, 500));
  EXPECT_FALSE(in_zone_band(7, 500, 0, -5));
  // An odd unit gives a band edge between pixels; an even one lands on a pixel, excluded.
  EXPECT_FALSE(in_zone_band(12, 700, 0, 658));
  EXPECT_TRUE(in_zone_band(12, 700, 0, 659));
}

TEST(ListZones, TextsAndPlacesAtUnits7And12) {
  // The zones start at columns 2, 13, 28, 43, 56 and 73 times the font unit: 13 * 7 = 91 and 13 *
  // 12 = 156.
  const int at_7[] = {14, 91, 196, 301, 392, 511};
  const int at_12[] = {24, 156, 336, 516, 672, 876};
  const std::string texts[] = {" ファイル ",   " ミラー(除外) ", " ミラー(全て) ",
                               " 差分(除外) ", " 差分(全て) ",   " 削除 "};
  // These lengths hold only while kana and kanji take two bytes: the first text is 1 + 4 * 2 + 1 =
  // 10, where UTF-8 would give 14.
  const std::size_t bytes[] = {10, 14, 14, 12, 12, 6};
  const char types[] = {'1', '2', '3', '4', '5', 0};
  for (std::size_t i = 0; i < kZoneCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list_zones(7)[i].x, at_7[i]);
    EXPECT_EQ(list_zones(12)[i].x, at_12[i]);
    EXPECT_EQ(list_zones(7)[i].text, texts[i]);
    EXPECT_EQ(std::string(list_zones(7)[i].text).size(), bytes[i]);
    EXPECT_EQ(list_zones(7)[i].type, types[i]);
  }
  // The row lies three units above the client's bottom: 500 - 21 and 700 - 36.
  EXPECT_EQ(zone_row_y(7, 500), 479);
  EXPECT_EQ(zone_row_y(12, 700), 664);
}

TEST(BandPaint, HoveredZoneRedOthersByPresence) {
  // Five flags serve six zones: the delete zone has no presence and takes the absent colour unless
  // hovered.
  const std::array<bool, 5> present = {true, false, true, false, false};
  // Pointer on the type 3 zone.
  BandPaint paint = plan_band(7, 500, 250, 480, present);
  // Type 3 is present, yet the hover colour wins over its presence colour.
  const Rgb on_three[] = {kPresentColour, kAbsentColour, kHoverColour,
                          kAbsentColour,  kAbsentColour, kAbsentColour};
  for (std::size_t i = 0; i < kZoneCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(paint.zones[i].background, on_three[i]);
    EXPECT_EQ(paint.zones[i].y, 479);
    EXPECT_EQ(paint.zones[i].x, list_zones(7)[i].x);
  }
  EXPECT_EQ(paint.hovered_type, '3');
  EXPECT_FALSE(paint.delete_hovered);

  // Same x above the band: nothing hovered, presence colours only.
  paint = plan_band(7, 500, 250, 470, present);
  EXPECT_EQ(paint.zones[2].background, kPresentColour);
  EXPECT_EQ(paint.hovered_type, 0);

  // On the delete zone.
  paint = plan_band(7, 500, 530, 490, present);
  // x = 530 lies in the delete zone's 512 to 552. It is reported through delete_hovered alone, so
  // hovered_type stays 0.
  EXPECT_EQ(paint.zones[5].background, kHoverColour);
  EXPECT_EQ(paint.zones[0].background, kPresentColour);
  EXPECT_TRUE(paint.delete_hovered);
  EXPECT_EQ(paint.hovered_type, 0);
}

// The last argument is true while no registration runs; when false, the current type is kept. A
// hovered type of 0 keeps it too instead of clearing it.
TEST(BandPaint, HoverSetsTheCurrentTypeOnlyWhileNoRegistrationRuns) {
  EXPECT_EQ(current_type_after_hover('1', '3', true), '3');
  EXPECT_EQ(current_type_after_hover('1', '3', false), '1');
  EXPECT_EQ(current_type_after_hover('4', 0, true), '4');
}

TEST(HelpMarks, BesideTheSearchBoxAndAfterTheZones) {
  // The last two marks start on the first pixel past a zone's hit range: at u = 7 type 5 ends at
  // 475 and delete at 552. They share the zones' row, 479.
  EXPECT_EQ(help_mark_positions(7, 500), (std::array<Point, 3>{{{289, 26}, {476, 479}, {553, 479}}}));
  EXPECT_EQ(help_mark_positions(12, 700),
            (std::array<Point, 3>{{{495, 45}, {816, 664}, {948, 664}}}));
}

struct LabelProbe {
  int u;
  int x;
  int y;
  bool inside;
};

// The bounds are exclusive: at u = 7 the inside is 14 < x < 84 and 3.5 < y < 21, so y runs from 4
// to 20. At u = 12 the top edge is exactly 6, and a pointer on 6 is outside.
TEST(AbortLabel, TwoUToTwelveUAcrossHalfUToThreeU) {
  const LabelProbe probes[] = {
      {7, 15, 4, true},   {7, 14, 4, false},   {7, 83, 20, true}, {7, 84, 20, false},
      {7, 15, 3, false},  {7, 15, 21, false},  {12, 25, 7, true}, {12, 143, 35, true},
      {12, 144, 20, false}, {12, 25, 6, false}, {5, 11, 3, true},  {5, 11, 2, false},
  };
  for (const LabelProbe& p : probes) {
    SCOPED_TRACE("u " + std::to_string(p.u) + " at (" + std::to_string(p.x) + ", " +
                 std::to_string(p.y) + ")");
    EXPECT_EQ(in_abort_label(p.u, p.x, p.y), p.inside);
  }
}

}  // namespace
