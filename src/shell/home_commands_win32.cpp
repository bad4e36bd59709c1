// Routing the home screen's box picks to their handlers.
#include "shell/home_commands_win32.h"

#include "dialog/message_dialog_win32.h"
#include "shell/destination_handlers.h"
#include "shell/home_boxes_win32.h"
#include "shell/main_window_layout.h"
#include "shell/link_handlers.h"

namespace bk::shell {

namespace {

// The folder the list files' relative names are opened from.
std::string current_folder() {
  // Turns a pick in one of the home screen's boxes into a call of its handler. on_home_box_command
  // first sorts out foreign ids and other notifications, then reads the picked texts from the
  // boxes and passes them on with an Ask that opens the message dialog. A handler that returns
  // true has changed the tables, and the boxes are then refilled from them.
  char folder[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
  // When the buffer is too small, GetCurrentDirectoryA returns the size it needs, which is not
  // below sizeof folder, so both that case and a failure (0) give an empty string.
  return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
}

}  // namespace

dialog::Ask message_dialog_ask(const ShellState& state) {
  return [&state](std::string_view text, int mode) {
    return dialog::show_message(text, mode, state.list_screen.font_unit);
  };
}

bool on_home_box_command(HWND main_window, ShellState& state, WPARAM wparam) {
  const int id = LOWORD(wparam);
  switch (id) {
    case kDriveBoxId: case kRegisteredBoxId: case kDestinationBoxId: case kPowerOffAddBoxId:
    case kPowerOffBoxId: case kSourceBoxId: case kTargetBoxId: case kEmlBoxId: case kLinkBoxId:
      break;
    default:
      return false;
  }
  if (HIWORD(wparam) != CBN_SELENDOK) return true;
  const dialog::Ask ask = message_dialog_ask(state);
  const auto picked = [main_window](int box_id) {
    return selected_entry(GetDlgItem(main_window, box_id));
  };
  bool changed = false;
  switch (id) {
    case kDriveBoxId:
      // Registering needs two controls: the drive comes from the picked entry and the folder from
      // the edit box's text at that moment.
      changed = register_destination(state, ask, picked(kDriveBoxId),
                                     control_text(GetDlgItem(main_window, kFolderBoxId)),
                                     current_folder());
      break;
    case kRegisteredBoxId: changed = delete_destination(state, ask, picked(id)); break;
    case kDestinationBoxId: changed = choose_destination(state, ask, picked(id)); break;
    case kPowerOffAddBoxId: changed = add_power_off(state, ask, picked(id)); break;
    case kPowerOffBoxId: changed = delete_power_off(state, ask, picked(id)); break;
    case kSourceBoxId: check_link_source(state, ask, picked(id)); break;
    case kTargetBoxId:
      changed = link_or_rename(state, ask, picked(kSourceBoxId), picked(kTargetBoxId));
      break;
    case kLinkBoxId: changed = delete_link(state, ask, picked(id)); break;
    case kEmlBoxId: {
      // The .eml choice goes by its row, which is also how eml_option selects the row when the box
      // is created.
      const LRESULT index = SendMessageA(GetDlgItem(main_window, kEmlBoxId), CB_GETCURSEL, 0, 0);
      choose_eml_option(state, static_cast<int>(index));
      break;
    }
  }
  // One change can touch several boxes: delete_link removes a destination as well as a link
  // record.
  if (changed) refresh_boxes(main_window, state);
  return true;
}

}  // namespace bk::shell
