// Where the list screen's controls go for a font unit: the search button, the search box and
// the list view, with their control ids (the main window's id enumeration takes them over).
#pragma once

#include <string_view>

namespace bk::list_screen {

// Control ids of the list screen's children.
inline constexpr int kSearchButtonId = 7;
inline constexpr int kListViewId = 100;
inline constexpr int kSearchBoxId = 112;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The search button and its caption.
struct ButtonPlace {
  Rect rect;
  std::string_view text;
};
ButtonPlace search_button_place(int font_unit);

struct ListLayout {
  Rect search_box;
  Rect list_view;
};

// Search box and list view for a list window whose client area is `width` x `height`.
ListLayout list_layout(int font_unit, int width, int height);

}  // namespace bk::list_screen
