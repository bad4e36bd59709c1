// The layout settings file "BkList\SizePos.txt": the font unit and the last placement of the
// home, list and progress windows.
//
// File: nine lines of decimal digits, "%02d" for the font unit and "%05d" for the rest; the
// main program and the power-off runner write no LF after the ninth value, the layout reset
// tool writes one. 77777 means that a placement is not set (a default one is computed).
#pragma once

#include <string>
#include <string_view>

#include "platform/error_codes.h"
#include "store/file_names.h"

namespace bk::store {

inline constexpr int kNotSet = 77777;
inline constexpr int kDefaultFontUnit = 7;
inline constexpr int kMinFontUnit = 4;
inline constexpr int kMaxFontUnit = 12;

// The 51 bytes written by the layout reset tool: font unit 07 and every placement not set.
inline constexpr char kDefaultLayoutContent[] =
    "07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n";

struct LayoutValues {
  int font_unit = kDefaultFontUnit;  // value 1, u in 4..12
  int home_left = kNotSet;           // value 2; kNotSet: default placement (value 3 ignored)
  int home_top = kNotSet;            // value 3
  int list_left = kNotSet;           // value 4; kNotSet: default placement (value 5 ignored)
  int list_top = kNotSet;            // value 5
  int list_width = kNotSet;          // value 6; kNotSet: default size (value 7 ignored)
  int list_height = kNotSet;         // value 7
  int progress_left = kNotSet;       // value 8; kNotSet: default placement (value 9 ignored)
  int progress_top = kNotSet;        // value 9
};

// Reads the nine values from `content` (the whole file): value 1 from the first two bytes of
// line 1, values 2 to 9 from the first five bytes of lines 2 to 9 (leading blanks, a sign,
// then digits; a CR of a CR LF line end is no digit and ends the value). Never fails: a
// text of fewer than nine lines gives the defaults; a font unit that is missing or outside
// 4..12 reads as 7; a placement pair (home, list, list size, progress) with a value without
// digits (blank, letters), a negative position or a size of 0 or less reads as not set
// (both values kNotSet), which asks for the default placement, as the default file does.
LayoutValues parse_layout(std::string_view content);

// The file content the main program and the power-off runner write: the nine values with
// "%02d\n%05d\n...%05d", no LF after the ninth.
std::string format_layout(const LayoutValues& values);

// Reads the layout file. A missing or unreadable file gives the defaults.
LayoutValues read_layout(const std::string& path = kLayoutFile);

// Only the font unit (the registration reset tool); 7 when missing or out of range.
int read_font_unit(const std::string& path = kLayoutFile);

// Rewrites the layout file with `values` (no template copy, atomic replace). False with
// `error` set when it could not be written; the previous file is then untouched.
bool write_layout(const LayoutValues& values, platform::ErrorCode& error,
                  const std::string& path = kLayoutFile);

// Rewrites the layout file with the 51 default bytes (template copy, atomic replace), as the
// layout reset tool does. False with `error` set on failure.
bool write_layout_defaults(platform::ErrorCode& error, const std::string& path = kLayoutFile);

}  // namespace bk::store
