// The home screen: its controls at their places, the drive box and the destination boxes,
// and its painting.
#include "shell/home_screen_win32.h"

#include <cstdio>
#include <string>

#include "platform/volumes.h"
#include "shell/main_window_layout.h"
#include "shell/shell_texts.h"
#include "store/layout_settings.h"

namespace bk::shell {

namespace {

constexpr COLORREF kWindowColour = RGB(200, 200, 255);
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
      SendMessageA(box, CB_SETCURSEL, state.font_unit - store::kMinFontUnit, 0);
      return;
    default:
      return;
  }
}

void fill_box(HWND box, const std::vector<std::string>& entries, const ShellState& state,
              bool with_labels) {
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (const std::string& entry : entries) {
    if (!with_labels || entry.empty()) {
      add_entry(box, entry);
      continue;
    }
    const char drive = entry[0];
    std::string label;
    if (drive >= 'A' && drive <= 'Z') label = state.volume_labels[drive - 'A'];
    add_entry(box, entry + "【" + label + "】");
  }
  SendMessageA(box, CB_SETCURSEL, 0, 0);
}

void draw_text(HDC dc, const PaintedText& text) {
  TextOutA(dc, text.x, text.y, text.text.data(), static_cast<int>(text.text.size()));
}

}  // namespace

void create_home_controls(HWND window, HFONT font, const ShellState& state) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  for (const ControlPlace& place : home_controls(state.font_unit, state.work_area.bottom)) {
    const std::string text(place.text);
    HWND control = CreateWindowExA(0, class_of(place.kind), text.c_str(), style_of(place.kind),
                                   place.x, place.y, place.width, place.height, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                                   instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    fill_fixed_box(control, place.id, state);
  }
}

void refresh_drive_list(HWND window, ShellState& state) {
  HWND box = GetDlgItem(window, kDriveBoxId);
  if (box != nullptr) SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < 26; ++i) {
    state.volume_labels[i].clear();
    const std::string root = std::string(1, static_cast<char>('A' + i)) + ":\\";
    platform::VolumeInfo info;
    platform::ErrorCode ignored = 0;
    if (!platform::volume_info(root, info, ignored)) continue;
    state.volume_labels[i] = info.label;
    if (box != nullptr) {
      add_entry(box, root + info.label);
      SendMessageA(box, CB_SETCURSEL, 0, 0);
    }
  }
}

void fill_home_boxes(HWND window, const ShellState& state) {
  const std::vector<std::string>& destinations = state.table.destinations;
  fill_box(GetDlgItem(window, kRegisteredBoxId), destinations, state, true);
  HWND destination_box = GetDlgItem(window, kDestinationBoxId);
  fill_box(destination_box, destinations, state, true);
  if (state.current.drive != 0) {
    const std::string current = engine::destination_entry(state.current);
    SendMessageA(destination_box, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(current.c_str()));
  }
  fill_box(GetDlgItem(window, kPowerOffAddBoxId), destinations, state, true);
  fill_box(GetDlgItem(window, kPowerOffBoxId), state.table.power_off, state, true);
  fill_box(GetDlgItem(window, kSourceBoxId), destinations, state, true);
  fill_box(GetDlgItem(window, kTargetBoxId), destinations, state, true);
  fill_box(GetDlgItem(window, kLinkBoxId), state.table.links, state, false);
}

void paint_home_screen(HWND, HDC dc, HFONT font, int font_unit) {
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, kWindowColour);
  SetTextColor(dc, RGB(0, 0, 0));
  for (const PaintedText& text : home_texts(font_unit)) draw_text(dc, text);

  HPEN pen = CreatePen(PS_SOLID, kLineWidth, kLineColour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  for (int y : home_line_rows(font_unit)) {
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, home_line_end(font_unit), y);
  }
  SelectObject(dc, old_pen);
  DeleteObject(pen);

  SetTextColor(dc, kHelpColour);
  for (const PaintedText& mark : home_help_marks(font_unit)) draw_text(dc, mark);
  SelectObject(dc, old_font);
}

}  // namespace bk::shell
