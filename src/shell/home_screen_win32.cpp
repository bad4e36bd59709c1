// The home screen: its controls at their places with their initial content, and its
// painting (home_boxes_win32 fills the drive box and the destination boxes).
#include "shell/home_screen_win32.h"

#include <cstdio>
#include <string>

#include "shell/main_window_layout.h"
#include "shell/main_window_win32.h"
#include "shell/shell_texts.h"
#include "store/layout_settings.h"

namespace bk::shell {

namespace {

// Builds and paints the home screen from places computed for a font unit. create_home_controls
// turns each place into a child window, with class and style taken from its kind, then sets its
// font and any fixed entries. paint_home_screen draws what is not a control: texts, separator
// lines and help marks. Both must be given the same font unit, or the painted texts no longer line
// up with the controls.
constexpr COLORREF kHelpColour = RGB(255, 0, 0);
constexpr COLORREF kLineColour = RGB(100, 100, 127);
constexpr int kLineWidth = 2;

DWORD style_of(ControlKind kind) {
  const DWORD child = WS_CHILD | WS_VISIBLE;
  switch (kind) {
    case ControlKind::kButton:
      return child | BS_PUSHBUTTON;
    case ControlKind::kDropDownList:
      return child | WS_VSCROLL | CBS_DROPDOWNLIST;
    case ControlKind::kSortedDropDownList:
      // CBS_SORT makes CB_ADDSTRING put each entry in alphabetical order, and CBS_NOINTEGRALHEIGHT
      // keeps the system from trimming the list's height to whole rows.
      return child | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_NOINTEGRALHEIGHT;
    case ControlKind::kEmlDropDownList:
      return child | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;
    case ControlKind::kEdit:
      return child | WS_BORDER | ES_AUTOHSCROLL;
  }
  return child;
}

const char* class_of(ControlKind kind) {
  switch (kind) {
    case ControlKind::kButton:
      return "BUTTON";
    case ControlKind::kEdit:
      return "EDIT";
    default:
      // The three drop-down kinds share one window class and differ only in their styles.
      return "COMBOBOX";
  }
}

void add_entry(HWND box, const std::string& entry) {
  SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

// Initial content of the three boxes that do not show tables.
void fill_fixed_box(HWND box, int id, const ShellState& state) {
  switch (id) {
    case kDriveBoxId:
      add_entry(box, kDriveBoxInitialEntry);
      SendMessageA(box, CB_SETCURSEL, 0, 0);
      return;
    case kEmlBoxId:
      SendMessageA(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(kEmlYes));
      SendMessageA(box, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(kEmlNo));
      SendMessageA(box, CB_SETCURSEL, state.table.eml_option, 0);
      return;
    case kFontBoxId:
      for (int unit = store::kMinFontUnit; unit <= store::kMaxFontUnit; ++unit) {
        add_entry(box, std::to_string(unit));
      }
      SendMessageA(box, CB_SETCURSEL, state.list_screen.font_unit - store::kMinFontUnit, 0);
      return;
    default:
      return;
  }
}

void draw_text(HDC dc, const PaintedText& text) {
  TextOutA(dc, text.x, text.y, text.text.data(), static_cast<int>(text.text.size()));
}

}  // namespace

void create_home_controls(HWND window, HFONT font, const ShellState& state) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  const int font_unit = state.list_screen.font_unit;
  for (const ControlPlace& place : home_controls(font_unit, state.work_area.bottom)) {
    const std::string text(place.text);
    HWND control = CreateWindowExA(0, class_of(place.kind), text.c_str(), style_of(place.kind),
                                   place.x, place.y, place.width, place.height, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                                   instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    fill_fixed_box(control, place.id, state);
  }
}

void paint_home_screen(HWND, HDC dc, HFONT font, int font_unit) {
  HGDIOBJ old_font = SelectObject(dc, font);
  // In OPAQUE mode each text fills its own background with the window colour, so it covers what
  // stood beneath it.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kMainWindowColour);
  SetTextColor(dc, RGB(0, 0, 0));
  for (const PaintedText& text : home_texts(font_unit)) draw_text(dc, text);

  HPEN pen = CreatePen(PS_SOLID, kLineWidth, kLineColour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  for (int y : home_line_rows(font_unit)) {
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, home_line_end(font_unit), y);
  }
  // The old pen goes back first, because GDI does not delete a pen that is still selected into a
  // device context.
  SelectObject(dc, old_pen);
  DeleteObject(pen);

  SetTextColor(dc, kHelpColour);
  for (const PaintedText& mark : home_help_marks(font_unit)) draw_text(dc, mark);
  // The font belongs to the caller, so it is only taken out of the device context and not deleted.
  SelectObject(dc, old_font);
}

}  // namespace bk::shell
