// The list screen's zone band at u = 7 and 12: where the zones are drawn and their
// exclusive, fractional hover bounds; the list screen's layout for a client size.
#include "shell/main_window_layout.h"

#include <gtest/gtest.h>

namespace bk::shell {
namespace {

TEST(BandZones, DrawnAtTheirMultiplesOfU) {
  const std::vector<BandZone> zones7 = band_zones(7);
  ASSERT_EQ(zones7.size(), 6u);
  const int x7[] = {14, 91, 196, 301, 392, 511};
  const std::size_t bytes[] = {10, 14, 14, 12, 12, 6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(zones7[i].x, x7[i]) << i;
    EXPECT_EQ(zones7[i].text.size(), bytes[i]) << i;
  }
  EXPECT_EQ(zones7[2].text, " ミラー(全て) ");
  EXPECT_EQ(zones7[5].type, 0) << "the delete zone";
  const std::vector<BandZone> zones12 = band_zones(12);
  const int x12[] = {24, 156, 336, 516, 672, 876};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(zones12[i].x, x12[i]) << i;
}

TEST(BandZones, HoverBoundsAreExclusiveAndFractional) {
  // u = 7, client height 400: the band is 375.5 < y < 400, the zone row is y = 379.
  const int h = 400;
  EXPECT_EQ(band_row(7, h), 379);
  const std::vector<BandZone> zones = band_zones(7);
  const struct {
    int x, y;
    char type;  // 0 none, 'D' the delete zone
  } cases[] = {
      {14, 390, 0},    // 2u itself is outside
      {15, 390, '1'},  {85, 390, '1'},  // 12.2u = 85.4
      {86, 390, 0},    {89, 390, 0},    // 12.8u = 89.6
      {90, 390, '2'},  {188, 390, '2'}, {189, 390, 0},  // 27u = 189
      {195, 390, '3'}, {293, 390, '3'}, {294, 390, 0},  // 27.8u = 194.6, 42u = 294
      {300, 390, '4'}, {384, 390, '4'}, {385, 390, 0},  // 42.8u = 299.6, 55u = 385
      {392, 390, 0},   {393, 390, '5'}, {475, 390, '5'}, {476, 390, 0},
      {511, 390, 0},   {512, 390, 'D'}, {552, 390, 'D'}, {553, 390, 0},  // 73u .. 79u
      {200, 375, 0},   {200, 376, '3'}, {200, 399, '3'}, {200, 400, 0},  // the band
  };
  for (const auto& c : cases) {
    const BandZone* zone = zone_at(zones, 7, h, c.x, c.y);
    const char found = zone == nullptr ? 0 : (zone->type == 0 ? 'D' : zone->type);
    EXPECT_EQ(found, c.type) << "(" << c.x << ", " << c.y << ")";
  }
  // u = 12, height 500: 12.2u = 146.4, band 458 < y < 500.
  const std::vector<BandZone> zones12 = band_zones(12);
  EXPECT_EQ(zone_at(zones12, 12, 500, 146, 480)->type, '1');
  EXPECT_EQ(zone_at(zones12, 12, 500, 147, 480), nullptr);
  EXPECT_EQ(zone_at(zones12, 12, 500, 146, 458), nullptr);
  EXPECT_EQ(zone_at(zones12, 12, 500, 146, 459)->type, '1');
}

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

TEST(HelpMarks, AtTheirPlacesOnBothScreens) {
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
  const std::vector<PaintedText> list = list_help_marks(12, 500);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].x, 495);  // trunc(41.3 x 12) = trunc(495.6)
  EXPECT_EQ(list[0].y, 45);
  EXPECT_EQ(list[1].x, 816);
  EXPECT_EQ(list[1].y, 464);
  EXPECT_EQ(list[2].x, 948);
}

}  // namespace
}  // namespace bk::shell
