// Help hotspots and the drive box hover in the home screen's inner loop.
#include "shell/help_polling_win32.h"

#include "shell/drive_list.h"
#include "shell/home_boxes_win32.h"
#include "shell/home_commands_win32.h"

namespace bk::shell {

// Reads the pointer at the moment of each poll, converts it to client coordinates and tests it
// against areas scaled by the font unit in the shared state.
POINT pointer_in(HWND window) {
  POINT point = {};
  GetCursorPos(&point);
  ScreenToClient(window, &point);
  return point;
}

HelpTopic poll_home_help(HWND main_window, ShellState& state) {
  if (state.list_screen.click_flag == 0) return HelpTopic::kNone;
  state.list_screen.click_flag = 0;
  const POINT at = pointer_in(main_window);
  const HelpTopic topic = home_help_at(state.list_screen.font_unit, at.x, at.y);
  open_help(message_dialog_ask(state), topic);
  return topic;
}

bool poll_drive_box_hover(HWND main_window, ShellState& state) {
  const POINT at = pointer_in(main_window);
  if (!drive_box_entered(state.drive_box_hovered, state.list_screen.font_unit, at.x, at.y)) {
    return false;
  }
  refresh_drive_box(main_window, state);
  return true;
}

}  // namespace bk::shell
