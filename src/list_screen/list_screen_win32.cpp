// The list screen's search controls, their layout with the list view, and the rows the
// user selected.
#include "list_screen/list_screen_win32.h"

#include <commctrl.h>

#include "list_screen/list_screen_layout.h"

namespace bk::list_screen {

namespace {

HINSTANCE instance_of(HWND window) {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

HMENU id_of(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace

void create_search_button(HWND window, HFONT font, int font_unit) {
  const ButtonPlace place = search_button_place(font_unit);
  const std::string caption(place.text);
  HWND button = CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                place.rect.x, place.rect.y, place.rect.width, place.rect.height,
                                window, id_of(kSearchButtonId), instance_of(window), nullptr);
  SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// A Unicode edit control: it holds every character typed or pasted, also those that code
// page 932 has no form for (an ANSI one keeps its text in the code page on Windows).
HWND create_search_box(HWND window, HFONT font) {
  HWND box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                             0, 0, 0, 0, window, id_of(kSearchBoxId), instance_of(window),
                             nullptr);
  SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return box;
}

void lay_out_list_screen(HWND search_box, HWND list_view, int font_unit, int width, int height) {
  const ListLayout layout = list_layout(font_unit, width, height);
  if (search_box != nullptr) {
    MoveWindow(search_box, layout.search_box.x, layout.search_box.y, layout.search_box.width,
               layout.search_box.height, TRUE);
    InvalidateRect(search_box, nullptr, TRUE);
  }
  if (list_view != nullptr) {
    MoveWindow(list_view, layout.list_view.x, layout.list_view.y, layout.list_view.width,
               layout.list_view.height, TRUE);
    InvalidateRect(list_view, nullptr, TRUE);
  }
}

std::vector<int> selected_rows(HWND list_view) {
  std::vector<int> rows;
  int row = -1;
  while ((row = static_cast<int>(SendMessageA(list_view, LVM_GETNEXTITEM,
                                              static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0) {
    rows.push_back(row);
  }
  return rows;
}

}  // namespace bk::list_screen
