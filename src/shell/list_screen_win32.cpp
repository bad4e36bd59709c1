// The list screen: the list view and the search controls, their layout, and the painting
// of the zone band and the help marks.
#include "shell/list_screen_win32.h"

#include <commctrl.h>

#include "registration/display_rows.h"
#include "registration/list_display_texts.h"
#include "registration/list_screen_geometry.h"
#include "registration/row_search.h"
#include "registration/status_line.h"
#include "shell/main_window_layout.h"
#include "shell/shell_texts.h"

namespace bk::shell {

namespace {

COLORREF colour(const registration::Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

void draw_text(HDC dc, int x, int y, std::string_view text) {
  TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

// Creates the list screen's search button and search box, lays the box out with the list view, and
// reads the selected rows. The search box is created without a size, so lay_out_list_screen must
// run before it can be seen, and again whenever the client area or font unit changes.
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
  const std::string empty_list_header = registration::list_header_text(0);
  insert_column(list_view, 0, LVCFMT_LEFT, name_column_width(font_unit),
                empty_list_header.c_str());
  insert_column(list_view, 1, LVCFMT_RIGHT, size_column_width(font_unit),
                registration::kSizeColumnHeader);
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
  // Either handle may be null and is then skipped, so the layout can run while only one of the two
  // windows exists.
  if (search_box != nullptr) {
    MoveWindow(search_box, layout.search_box.x, layout.search_box.y, layout.search_box.width,
               layout.search_box.height, TRUE);
    // Marks the whole control for erasing and redrawing, so nothing drawn at the old size remains.
    InvalidateRect(search_box, nullptr, TRUE);
  }
  if (list_view != nullptr) {
    MoveWindow(list_view, layout.list_view.x, layout.list_view.y, layout.list_view.width,
               layout.list_view.height, TRUE);
    InvalidateRect(list_view, nullptr, TRUE);
  }
}

int first_selected_row(HWND list_view) {
  return static_cast<int>(SendMessageA(list_view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                       LVNI_SELECTED));
}

std::vector<int> selected_rows(HWND list_view) {
  std::vector<int> rows;
  // LVM_GETNEXTITEM searches after the given row, so -1 makes it begin with row 0. With rows 2 and
  // 5 selected, the calls pass -1, 2 and 5 and return 2, 5 and -1, which ends the loop with the
  // rows in ascending order.
  int row = -1;
  while ((row = static_cast<int>(SendMessageA(list_view, LVM_GETNEXTITEM,
                                              static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0) {
    rows.push_back(row);
  }
  return rows;
}

std::string search_box_text(HWND search_box) {
  char text[registration::kSearchTextLimit + 1] = {};
  SendMessageA(search_box, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return registration::search_text_of(text);
}

void select_row(HWND list_view, int row, int font_unit, int window_height,
                registration::SearchState& search) {
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = 0;
  SendMessageA(list_view, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(&item));
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list_view, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  for (int pass = 0; pass < 2; ++pass) {
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    SendMessageA(list_view, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    SendMessageA(list_view, LVM_SCROLL, 0, rect.top + 7 * font_unit - window_height / 2);
  }
  search.list_clicked = 1;
}

void show_list_display(HWND list_view, const registration::ListDisplay& display) {
  SendMessageA(list_view, LVM_SETITEMCOUNT, 0, 0);
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT;
  column.pszText = const_cast<char*>(display.header.c_str());
  SendMessageA(list_view, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  SendMessageA(list_view, LVM_SETITEMCOUNT, display.row_count(), LVSICF_NOINVALIDATEALL);
}

void paint_list_screen(HWND window, HDC dc, HFONT font, ShellState& state) {
  const int u = state.font_unit;
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, colour(registration::kWindowColour));
  SetTextColor(dc, colour(registration::kTextColour));
  const int height = client_height_of(window);

  registration::StatusLineInput status;
  status.font_unit = u;
  if (state.registration == RegistrationState::kMerge) {
    status.counts = registration::CountShown::kDuplicateCheck;
  } else if (state.registration != RegistrationState::kIdle) {
    status.counts = registration::CountShown::kNothing;
  }
  status.merge_done = state.merge_checked;
  status.merge_total = state.merge_new_files;
  status.free_space_shown = state.free_space_queries;
  status.root = state.current.root();
  status.free_space_text = state.free_space_text;
  for (const registration::PlacedText& text :
       registration::status_line_texts(state.display, status)) {
    draw_text(dc, text.x, text.y, text.text);
  }

  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(window, &pointer);
  const registration::BandPaint band =
      registration::plan_band(u, height, pointer.x, pointer.y, state.display.presence);
  for (const registration::ZonePaint& zone : band.zones) {
    SetBkColor(dc, colour(zone.background));
    draw_text(dc, zone.x, zone.y, zone.text);
  }
  state.hovered_type = band.hovered_type;
  state.delete_zone_hover = band.delete_hovered ? 1 : 0;
  // While a registration runs, hovering does not change the type it registers into.
  state.current_type = registration::current_type_after_hover(
      state.current_type, band.hovered_type, state.registration == RegistrationState::kIdle);

  SetBkColor(dc, colour(registration::kWindowColour));
  SetTextColor(dc, colour(registration::kHoverColour));
  for (const registration::Point& mark : registration::help_mark_positions(u, height)) {
    draw_text(dc, mark.x, mark.y, kHelpMark);
  }
  SelectObject(dc, old_font);
}

}  // namespace bk::shell
