// Places of the list screen's controls for a font unit.
#include "list_screen/list_screen_layout.h"

#include "list_screen/list_display_texts.h"

namespace bk::list_screen {

namespace {

// trunc(factor x u) in single precision, as every place of the main window.
int scaled(float factor, int u) { return static_cast<int>(factor * static_cast<float>(u)); }

}  // namespace

ButtonPlace search_button_place(int u) {
  return {{2 * u, 3 * u, 39 * u, scaled(3.4f, u)}, kSearchButton};
}

ListLayout list_layout(int u, int width, int height) {
  ListLayout layout;
  layout.search_box = {45 * u, scaled(3.3f, u), width - 47 * u, 3 * u};
  layout.list_view = {2 * u, scaled(3.8f, 2 * u),
                      static_cast<int>(static_cast<float>(width) - 4.2f * static_cast<float>(u)),
                      height - 12 * u};
  return layout;
}

}  // namespace bk::list_screen
