// The layout settings format: reading the nine values, the written form, defaults and damage.
#include "store/layout_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace bk::store {
namespace {

std::vector<int> values_of(const LayoutValues& v) {
  return {v.font_unit,  v.home_left,   v.home_top,      v.list_left,   v.list_top,
          v.list_width, v.list_height, v.progress_left, v.progress_top};
}

const std::vector<int> kDefaults = {7, 77777, 77777, 77777, 77777, 77777, 77777, 77777, 77777};

struct ReadCase {
  const char* name;
  std::string file;
  std::vector<int> values;
};

std::vector<ReadCase> read_cases() {
  return {
      {"default_content", kDefaultLayoutContent, kDefaults},
      {"written_form_without_final_lf",
       "12\n00740\n00230\n00666\n00312\n00588\n00416\n77777\n77777", {12, 740, 230, 666, 312,
                                                                       588, 416, 77777, 77777}},
      {"one_digit_font_unit", "7\n1\n2\n3\n4\n5\n6\n7\n8\n", {7, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"crlf", "09\r\n00001\r\n00002\r\n00003\r\n00004\r\n00005\r\n00006\r\n00007\r\n00008\r\n",
       {9, 1, 2, 3, 4, 5, 6, 7, 8}},
      // The home pair has a negative top and the list size no digits: both pairs fall back.
      {"only_first_five_bytes_count", "041\n123456\n  -12\n00012xyz\n+0009\nab\n\n7 7\n00000\n",
       {4, 77777, 77777, 12, 9, 77777, 77777, 7, 0}},
      // Values the window code cannot use give the default placement of their pair.
      {"blank_list_size", "07\n00100\n00200\n00300\n00400\n\n     \n00500\n00600\n",
       {7, 100, 200, 300, 400, 77777, 77777, 500, 600}},
      {"letter_only_positions", "07\nabcde\n00200\n00300\nXY\n00640\n00480\nleft\ntop\n",
       {7, 77777, 77777, 77777, 77777, 640, 480, 77777, 77777}},
      {"zero_width_and_height", "07\n00100\n00200\n00300\n00400\n00000\n00480\n00500\n00600",
       {7, 100, 200, 300, 400, 77777, 77777, 500, 600}},
      {"zero_height", "07\n00100\n00200\n00300\n00400\n00640\n00000\n00500\n00600",
       {7, 100, 200, 300, 400, 77777, 77777, 500, 600}},
      {"negative_positions", "07\n-0010\n00200\n00300\n-0001\n00640\n00480\n00500\n-9999",
       {7, 77777, 77777, 77777, 77777, 640, 480, 77777, 77777}},
      {"zero_positions_are_kept", "07\n00000\n00000\n00000\n00000\n00001\n00001\n00000\n00000",
       {7, 0, 0, 0, 0, 1, 1, 0, 0}},
      {"font_unit_below_range", "03\n1\n2\n3\n4\n5\n6\n7\n8", {7, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"font_unit_above_range", "13\n1\n2\n3\n4\n5\n6\n7\n8", {7, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"font_unit_not_a_number", "xx\n1\n2\n3\n4\n5\n6\n7\n8", {7, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"font_unit_negative", "-5\n1\n2\n3\n4\n5\n6\n7\n8", {7, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"eight_lines", "12\n1\n2\n3\n4\n5\n6\n7\n", kDefaults},
      {"empty", "", kDefaults},
  };
}

TEST(LayoutSettingsTest, ReadsTheNineValues) {
  for (const ReadCase& c : read_cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(values_of(parse_layout(c.file)), c.values);
  }
}

TEST(LayoutSettingsTest, DefaultsAreFiftyOneBytes) {
  // "07" LF, then "77777" LF eight times, written out byte by byte: 3 + 8 x 6 = 51 bytes.
  const std::string bytes =
      "\x30\x37\x0A"
      "\x37\x37\x37\x37\x37\x0A\x37\x37\x37\x37\x37\x0A\x37\x37\x37\x37\x37\x0A"
      "\x37\x37\x37\x37\x37\x0A\x37\x37\x37\x37\x37\x0A\x37\x37\x37\x37\x37\x0A"
      "\x37\x37\x37\x37\x37\x0A\x37\x37\x37\x37\x37\x0A";
  // Every byte of the constant, an embedded NUL or a missing final LF included.
  EXPECT_EQ(std::string(kDefaultLayoutContent, sizeof kDefaultLayoutContent - 1), bytes);
  // A program that starts without the file holds the same values, and writes them as these
  // bytes (its own written form has no final LF).
  EXPECT_EQ(values_of(LayoutValues{}),
            (std::vector<int>{7, 77777, 77777, 77777, 77777, 77777, 77777, 77777, 77777}));
  EXPECT_EQ(format_layout(LayoutValues{}) + "\n", bytes);
  EXPECT_EQ(values_of(parse_layout(kDefaultLayoutContent)), values_of(LayoutValues{}));
}

TEST(LayoutSettingsTest, WrittenFormHasNoFinalLineFeed) {
  LayoutValues v;
  v.home_left = 740;
  v.home_top = 0;
  EXPECT_EQ(format_layout(v), "07\n00740\n00000\n77777\n77777\n77777\n77777\n77777\n77777");
  const LayoutValues all{12, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(format_layout(all), "12\n00001\n00002\n00003\n00004\n00005\n00006\n00007\n00008");
  EXPECT_EQ(values_of(parse_layout(format_layout(all))), values_of(all));
}

}  // namespace
}  // namespace bk::store
