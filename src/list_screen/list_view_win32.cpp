// The owner-data list view of the list screen.
#include "list_screen/list_view_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "list_screen/list_display_texts.h"
#include "list_screen/list_screen_layout.h"
#include "platform/wide_names_win32.h"
#include "text/sjis.h"

namespace bk::list_screen {

namespace {

constexpr int kNameColumnUnits = 60;
constexpr int kSizeColumnUnits = 13;

void set_name_header(HWND list_view, const std::string& header) {
  std::string text = header;
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT;
  column.pszText = &text[0];
  SendMessageA(list_view, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

// The text of row `row`, column `column` ("" past the rows).
const std::string& row_text(const ListDisplay& display, int row, int column) {
  static const std::string kNone;
  const std::vector<DisplayRow>& rows = display.rows.rows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return kNone;
  const DisplayRow& shown = rows[static_cast<std::size_t>(row)];
  if (column == 0) return shown.name;
  if (column == 1) return shown.size;
  return kNone;
}

// Copies `text` into the list view's buffer, whole characters only.
void copy_text(const std::string& text, char* buffer, int capacity) {
  if (!buffer || capacity <= 0) return;
  const std::size_t length =
      text::cut_length(text, static_cast<std::size_t>(capacity) - 1);
  text.copy(buffer, length);
  buffer[length] = '\0';
}

// The same for the wide buffer: the name as the file system has it (each escape its
// character, a malformed one as written), never half a surrogate pair.
void copy_text(const std::string& text, wchar_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return;
  const std::wstring wide = platform::to_wide_for_display(text);
  std::size_t length = std::min(wide.size(), static_cast<std::size_t>(capacity) - 1);
  if (length > 0 && length < wide.size() && wide[length - 1] >= 0xD800 &&
      wide[length - 1] <= 0xDBFF) {
    --length;
  }
  wide.copy(buffer, length);
  buffer[length] = L'\0';
}

template <typename DispInfo>
void give_row_text(const ListDisplay& display, DispInfo& info) {
  if (!(info.item.mask & LVIF_TEXT)) return;
  copy_text(row_text(display, info.item.iItem, info.item.iSubItem), info.item.pszText,
            info.item.cchTextMax);
}

void size_name_column(ListScreenState& screen, HWND list_view) {
  const int top = static_cast<int>(SendMessageA(list_view, LVM_GETTOPINDEX, 0, 0));
  const int per_page = static_cast<int>(SendMessageA(list_view, LVM_GETCOUNTPERPAGE, 0, 0));
  const int width = column_width_for_hint(screen.column, screen.display.rows.rows, top, per_page,
                                          screen.font_unit);
  if (width > 0) SendMessageA(list_view, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
}

}  // namespace

HWND create_list_view(HWND parent, HFONT font, int u) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  HWND list_view = CreateWindowExA(
      0, WC_LISTVIEWA, "",
      WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_REPORT, 0, 0, 0, 0,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListViewId)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  if (!list_view) return nullptr;
  // The rows are asked for as Unicode (LVN_GETDISPINFOW), so that each name shows as the
  // file system has it, also where code page 932 has no form for a character.
  SendMessageA(list_view, CCM_SETUNICODEFORMAT, TRUE, 0);
  SendMessageA(list_view, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const LRESULT extended = SendMessageA(list_view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  SendMessageA(list_view, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extended | LVS_EX_FULLROWSELECT);

  std::string name_header = list_header_text(0);
  std::string size_header = kSizeColumnHeader;
  LVCOLUMNA column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = kNameColumnUnits * u;
  column.pszText = &name_header[0];
  column.iSubItem = 0;
  SendMessageA(list_view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  column.fmt = LVCFMT_RIGHT;
  column.cx = kSizeColumnUnits * u;
  column.pszText = &size_header[0];
  column.iSubItem = 1;
  SendMessageA(list_view, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
  return list_view;
}

void show_display(const ListScreenWindows& windows, const ListDisplay& display) {
  SendMessageA(windows.list_view, LVM_SETITEMCOUNT, 0, 0);
  set_name_header(windows.list_view, display.header);
  // Erased, so that a shorter count leaves nothing of a longer one behind.
  InvalidateRect(windows.main, nullptr, TRUE);
  if (display.row_count() > 0) {
    SendMessageA(windows.list_view, LVM_SETITEMCOUNT, static_cast<WPARAM>(display.row_count()),
                 LVSICF_NOINVALIDATEALL);
  }
}

LRESULT on_list_notify(ListScreenState& screen, HWND list_view, const NMHDR* header) {
  if (!header) return 0;
  // A click in the list: the next search starts after the row it selected.
  if (GetKeyState(VK_LBUTTON) & 0x8000) screen.search.list_clicked = 1;
  if (header->hwndFrom != list_view) return 0;
  switch (header->code) {
    case LVN_GETDISPINFOW:
      give_row_text(screen.display, *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header)));
      break;
    case LVN_GETDISPINFOA:
      give_row_text(screen.display, *reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(header)));
      break;
    case LVN_ODCACHEHINT:
      size_name_column(screen, list_view);
      break;
    default:
      break;
  }
  return 0;
}

int first_selected_row(HWND list_view) {
  return static_cast<int>(
      SendMessageA(list_view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace bk::list_screen
