// The list screen: the list view and the search controls, their layout, and the painting
// of the zone band and the help marks.
#include "shell/list_screen_win32.h"

#include <commctrl.h>

#include "shell/main_window_layout.h"
#include "shell/shell_texts.h"

namespace bk::shell {

namespace {

constexpr COLORREF kWindowColour = RGB(200, 200, 255);
constexpr COLORREF kHoverColour = RGB(255, 0, 0);
constexpr COLORREF kListExistsColour = RGB(255, 255, 190);
constexpr COLORREF kNoListColour = RGB(255, 255, 255);

HINSTANCE instance_of(HWND window) {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

HMENU id_of(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

void insert_column(HWND list_view, int index, int format, int width, const char* header) {
  LVCOLUMNA column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = format;
  column.cx = width;
  column.pszText = const_cast<char*>(header);
  column.iSubItem = index;
  SendMessageA(list_view, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

int client_height_of(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.bottom;
}

}  // namespace

HWND create_list_view(HWND window, HFONT font, int font_unit) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  HWND list_view = CreateWindowExA(
      0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_REPORT,
      0, 0, 0, 0, window, id_of(kListViewId), instance_of(window), nullptr);
  SendMessageA(list_view, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  const LRESULT extended = SendMessageA(list_view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  SendMessageA(list_view, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extended | LVS_EX_FULLROWSELECT);
  insert_column(list_view, 0, LVCFMT_LEFT, name_column_width(font_unit), kNameColumnHeader);
  insert_column(list_view, 1, LVCFMT_RIGHT, size_column_width(font_unit), kSizeColumnHeader);
  return list_view;
}

void create_search_button(HWND window, HFONT font, int font_unit) {
  const ControlPlace place = search_button_place(font_unit);
  const std::string caption(place.text);
  HWND button = CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                place.x, place.y, place.width, place.height, window,
                                id_of(place.id), instance_of(window), nullptr);
  SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

HWND create_search_box(HWND window, HFONT font) {
  HWND box = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0,
                             0, 0, 0, window, id_of(kSearchBoxId), instance_of(window), nullptr);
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

void paint_list_screen(HWND window, HDC dc, HFONT font, ShellState& state) {
  const int u = state.font_unit;
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kWindowColour);
  SetTextColor(dc, RGB(0, 0, 0));

  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(window, &pointer);
  const int height = client_height_of(window);
  state.hovered_type = 0;
  state.delete_zone_hover = 0;
  const char kept_type = state.current_type;

  const std::vector<BandZone> zones = band_zones(u);
  const BandZone* hovered = zone_at(zones, u, height, pointer.x, pointer.y);
  const int row = band_row(u, height);
  for (const BandZone& zone : zones) {
    COLORREF background = kNoListColour;
    if (&zone == hovered) {
      background = kHoverColour;
      if (zone.type != 0) {
        state.hovered_type = zone.type;
        state.current_type = zone.type;
      } else {
        state.delete_zone_hover = 1;
      }
    } else if (zone.type != 0 && state.type_present[zone.type - '1']) {
      background = kListExistsColour;
    }
    SetBkColor(dc, background);
    TextOutA(dc, zone.x, row, zone.text.data(), static_cast<int>(zone.text.size()));
  }
  // While a registration runs, hovering does not change the type it registers into.
  if (state.registration != RegistrationState::kIdle) state.current_type = kept_type;

  SetBkColor(dc, kWindowColour);
  SetTextColor(dc, kHoverColour);
  for (const PaintedText& mark : list_help_marks(u, height)) {
    TextOutA(dc, mark.x, mark.y, mark.text.data(), static_cast<int>(mark.text.size()));
  }
  SelectObject(dc, old_font);
}

}  // namespace bk::shell
