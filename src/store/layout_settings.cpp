// Reading and writing the layout settings file.
#include "store/layout_settings.h"

#include <cstdio>

#include "platform/files.h"
#include "store/data_file.h"
#include "store/text_lines.h"

namespace bk::store {

namespace {

constexpr int kValueCount = 9;
constexpr std::size_t kFontUnitWidth = 2;
constexpr std::size_t kPlacementWidth = 5;
constexpr char kLayoutFormat[] = "%02d\n%05d\n%05d\n%05d\n%05d\n%05d\n%05d\n%05d\n%05d";

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The integer at the start of `field` as the C library's conversion reads it: leading
// blanks, an optional sign, then digits up to the first other byte; 0 when there are none.
// Fields are at most five bytes, so the value cannot overflow.
int field_value(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && is_blank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  int value = 0;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
    value = value * 10 + (field[i] - '0');
    ++i;
  }
  return negative ? -value : value;
}

int font_unit_of(std::string_view first_line) {
  const int unit = field_value(first_line.substr(0, kFontUnitWidth));
  return (unit >= kMinFontUnit && unit <= kMaxFontUnit) ? unit : kDefaultFontUnit;
}

}  // namespace

LayoutValues parse_layout(std::string_view content) {
  int values[kValueCount];
  std::size_t pos = 0;
  std::string_view line;
  for (int i = 0; i < kValueCount; ++i) {
    // Fewer than nine lines: a placement read without its partner would be nonsense.
    if (!next_line(content, pos, line)) return LayoutValues{};
    values[i] = i == 0 ? font_unit_of(line) : field_value(line.substr(0, kPlacementWidth));
  }
  LayoutValues layout;
  layout.font_unit = values[0];
  layout.home_left = values[1];
  layout.home_top = values[2];
  layout.list_left = values[3];
  layout.list_top = values[4];
  layout.list_width = values[5];
  layout.list_height = values[6];
  layout.progress_left = values[7];
  layout.progress_top = values[8];
  return layout;
}

std::string format_layout(const LayoutValues& v) {
  // Nine values of at most eleven characters each with their LF.
  char text[kValueCount * 12 + 1];
  const int length = std::snprintf(text, sizeof text, kLayoutFormat, v.font_unit, v.home_left,
                                   v.home_top, v.list_left, v.list_top, v.list_width,
                                   v.list_height, v.progress_left, v.progress_top);
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

LayoutValues read_layout(const std::string& path) {
  std::string content;
  platform::ErrorCode error = 0;
  if (!platform::read_file(path, content, error)) return LayoutValues{};
  return parse_layout(content);
}

int read_font_unit(const std::string& path) {
  std::string content;
  platform::ErrorCode error = 0;
  if (!platform::read_file(path, content, error)) return kDefaultFontUnit;
  std::size_t pos = 0;
  std::string_view line;
  if (!next_line(content, pos, line)) return kDefaultFontUnit;
  return font_unit_of(line);
}

bool write_layout(const LayoutValues& values, platform::ErrorCode& error,
                  const std::string& path) {
  return rewrite_plain_file(path, format_layout(values), error);
}

bool write_layout_defaults(platform::ErrorCode& error, const std::string& path) {
  return rewrite_data_file(path, kDefaultLayoutContent, error);
}

}  // namespace bk::store
