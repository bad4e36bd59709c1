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
// blanks, an optional sign, then digits up to the first other byte. False when there are
// no digits (a blank or letter-only value). Fields are at most five bytes, so the value
// cannot overflow.
bool field_value(std::string_view field, int& value) {
  std::size_t i = 0;
  while (i < field.size() && is_blank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  const std::size_t digits = i;
  value = 0;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') {
    value = value * 10 + (field[i] - '0');
    ++i;
  }
  if (negative) value = -value;
  return i > digits;
}

int font_unit_of(std::string_view first_line) {
  int unit = 0;
  if (!field_value(first_line.substr(0, kFontUnitWidth), unit)) return kDefaultFontUnit;
  return (unit >= kMinFontUnit && unit <= kMaxFontUnit) ? unit : kDefaultFontUnit;
}

// A position is on the screen's side of the origin; a size has room for the window.
bool is_position(int value) { return value >= 0; }
bool is_size(int value) { return value > 0; }

// Values 2..9 of the file as four pairs; a pair with a value that is missing, negative or
// (for the list window's size) zero falls back to the default, kNotSet for both.
void take_pair(const int* values, const bool* read, int first, bool (*valid)(int), int& a,
               int& b) {
  if (read[first] && read[first + 1] && valid(values[first]) && valid(values[first + 1])) {
    a = values[first];
    b = values[first + 1];
  } else {
    a = kNotSet;
    b = kNotSet;
  }
}

}  // namespace

LayoutValues parse_layout(std::string_view content) {
  int values[kValueCount] = {};
  bool read[kValueCount] = {};
  std::size_t pos = 0;
  std::string_view line;
  LayoutValues layout;
  for (int i = 0; i < kValueCount; ++i) {
    // Fewer than nine lines: a placement read without its partner would be nonsense.
    if (!next_line(content, pos, line)) return LayoutValues{};
    if (i == 0) {
      layout.font_unit = font_unit_of(line);
    } else {
      read[i] = field_value(line.substr(0, kPlacementWidth), values[i]);
    }
  }
  take_pair(values, read, 1, is_position, layout.home_left, layout.home_top);
  take_pair(values, read, 3, is_position, layout.list_left, layout.list_top);
  take_pair(values, read, 5, is_size, layout.list_width, layout.list_height);
  take_pair(values, read, 7, is_position, layout.progress_left, layout.progress_top);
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
