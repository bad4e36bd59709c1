// The home screen's combo boxes through CB_ messages.
#include "shell/home_boxes_win32.h"

#include "shell/box_entries.h"
#include "shell/drive_list.h"
#include "shell/destination_handlers.h"
#include "shell/main_window_layout.h"

namespace bk::shell {

namespace {

// Fills and reads the home screen's controls through window messages, with every text passed in
// its ANSI form. A refill empties the box, adds its entries and selects one last, because emptying
// also drops the selection. refresh_boxes looks up each child by its id and hands the state's
// tables to the fill functions, while refresh_drive_box takes its entries from refresh_drive_list.
// The readers ask for an index, count or length first and then fetch the text.
std::string item_text(HWND box, int index) {
  const LRESULT length = SendMessageA(box, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR || length <= 0) return {};
  // CB_GETLBTEXT also writes a terminating NUL that the length leaves out: "E:\USB" has length 6
  // and needs 7 bytes. The resize below cuts the NUL off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT got = SendMessageA(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  if (got == CB_ERR) return {};
  text.resize(static_cast<std::size_t>(got));
  return text;
}

void fill(HWND box, const BoxContent& content) {
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (const std::string& entry : content.entries) {
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SendMessageA(box, CB_SETDROPPEDWIDTH, content.dropped_width, 0);
}

}  // namespace

void fill_destination_box(HWND box, const std::vector<std::string>& table,
                          const ShellState& state, std::string_view select) {
  if (box == nullptr) return;
  fill(box,
       destination_box(table, state.volume_labels, state.table.links, state.list_screen.font_unit));
  SendMessageA(box, CB_SETCURSEL, entry_to_select(box_entries(box), select), 0);
}

void fill_link_box(HWND box, const ShellState& state) {
  if (box == nullptr) return;
  fill(box, link_box(state.table.links, state.list_screen.font_unit));
  SendMessageA(box, CB_SETCURSEL, 0, 0);
}

void refresh_boxes(HWND main_window, const ShellState& state) {
  const std::vector<std::string>& destinations = state.table.destinations;
  // GetDlgItem gives null for a child that does not exist, and both fill functions return at once
  // on null.
  const auto box = [main_window](int id) { return GetDlgItem(main_window, id); };
  fill_destination_box(box(kRegisteredBoxId), destinations, state);
  fill_destination_box(box(kDestinationBoxId), destinations, state,
                       current_entry_prefix(current_destination_text(state)));
  fill_destination_box(box(kPowerOffAddBoxId), destinations, state);
  fill_destination_box(box(kPowerOffBoxId), state.table.power_off, state);
  fill_destination_box(box(kSourceBoxId), destinations, state);
  fill_destination_box(box(kTargetBoxId), destinations, state);
  fill_link_box(box(kLinkBoxId), state);
}

void refresh_drive_box(HWND main_window, ShellState& state) {
  // The drives are asked before the box is looked up, so this step runs even with a null window or
  // no drive box.
  const std::vector<std::string> entries = refresh_drive_list(state.volume_labels);
  HWND box = main_window ? GetDlgItem(main_window, kDriveBoxId) : nullptr;
  if (box == nullptr) return;
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (const std::string& entry : entries) {
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SendMessageA(box, CB_SETCURSEL, 0, 0);
}

std::string selected_entry(HWND box) {
  if (box == nullptr) return {};
  const LRESULT index = SendMessageA(box, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return {};
  return item_text(box, static_cast<int>(index));
}

std::vector<std::string> box_entries(HWND box) {
  std::vector<std::string> entries;
  const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
  // The loop does not run when the count is CB_ERR (-1). An entry that cannot be read is kept as
  // an empty string, so that position i here stays row i of the box.
  for (int i = 0; i < count; ++i) entries.push_back(item_text(box, i));
  return entries;
}

std::string control_text(HWND control) {
  if (control == nullptr) return {};
  const int length = GetWindowTextLengthA(control);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(control, text.data(), length + 1);
  // GetWindowTextA returns the number of bytes copied without the NUL, and that can be less than
  // the length announced before.
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

}  // namespace bk::shell
