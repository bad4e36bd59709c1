// The list screen's display steps of the main loop.
#include "list_screen/list_screen_display_win32.h"

#include <commctrl.h>

#include <string>

#include "dialog/message_dialog.h"
#include "platform/files.h"
#include "platform/last_error.h"
#include "list_screen/list_display_texts.h"
#include "list_screen/list_screen_geometry.h"
#include "registration/registration_messages.h"
#include "store/list_files.h"

namespace bk::list_screen {

// From the registration below.
using registration::RegistrationState;
using registration::list_not_shown_message;

namespace {

// Rows the view is scrolled up by at entry beyond the list's lines.
constexpr int kEntryScrollSlack = 22;

POINT pointer_in(HWND window) {
  POINT pointer = {};
  GetCursorPos(&pointer);
  ScreenToClient(window, &pointer);
  return pointer;
}

int client_height(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  return client.bottom;
}

std::string search_box_text(HWND search_box) {
  char buffer[1024] = {};
  SendMessageA(search_box, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return search_text_of(buffer);
}

// The zone is the one under the pointer now: the hovered type of the last paint can lag
// behind a quick move and click.
void click_type_zone(ListScreenState& shell, const ListScreenWindows& windows, POINT pointer,
                     const dialog::Ask& ask) {
  if (!shell.click_flag || shell.registration != RegistrationState::kIdle) return;
  const char type = type_zone_at(shell.font_unit, client_height(windows.main), pointer.x,
                                 pointer.y);
  if (!type) return;
  shell.current_type = type;
  if (!platform::path_exists(store::list_file_name(shell.current.drive, shell.current.folder,
                                                   type))) {
    ask(kNoRegistrationsOfType, dialog::kHintMode);
    return;
  }
  show_type(shell, windows, type, ask);
}

void run_search(ListScreenState& shell, const ListScreenWindows& windows,
                const dialog::Ask& ask) {
  const std::string text = search_box_text(windows.search_box);
  const SearchStepResult step = search_step(shell.search, text, shell.display.rows.rows);
  switch (step.outcome) {
    case SearchOutcome::kEmptyBox:
      ask(kSearchBoxEmpty, dialog::kPlainMode);
      break;
    case SearchOutcome::kFound:
      select_and_reveal_row(shell.search, windows, step.row, shell.font_unit);
      break;
    case SearchOutcome::kReachedEnd:
      ask(kSearchReachedEnd, dialog::kPlainMode);
      break;
  }
}

// A delete or search request, a pending click and the zone hover belong to the screen they
// were made on: left over, the next list screen would act on them unasked.
void drop_screen_requests(ListScreenState& shell) {
  shell.delete_request = 0;
  shell.search_request = 0;
  shell.click_flag = 0;
  shell.hovered_type = 0;
  shell.delete_zone_hover = 0;
}

}  // namespace

void show_type(ListScreenState& shell, const ListScreenWindows& windows, char type,
               const dialog::Ask& ask) {
  const DisplayLoad load = load_for_display(
      shell.list, shell.current, type, shell.registration == RegistrationState::kLoaded);
  refresh_display(shell, windows);
  if (!load.unreadable_file.empty()) {
    ask(list_not_shown_message(load.unreadable_file, platform::system_error_text(load.error)),
        dialog::kPlainMode);
  }
}

void refresh_display(ListScreenState& shell, const ListScreenWindows& windows) {
  fill_display(shell.display, shell.list, shell.current);
  show_display(windows, shell.display);
}

void enter_list_display(ListScreenState& shell, const ListScreenWindows& windows,
                        const dialog::Ask& ask) {
  show_type(shell, windows, shell.current_type, ask);
  InvalidateRect(windows.main, nullptr, FALSE);
  SendMessageA(windows.list_view, LVM_SCROLL, 0,
               -(shell.list.line_count + kEntryScrollSlack) * shell.two_u);
  drop_screen_requests(shell);
  reset_search(shell.search);
  shell.pointer = PointerTracker{};
}

void leave_list_display(ListScreenState& shell) {
  shell.last_displayed_type = shell.list.empty() ? 0 : shell.current_type;
  shell.display = ListDisplay{};
  drop_screen_requests(shell);
}

void on_search_button(ListScreenState& shell) {
  if (shell.registration == RegistrationState::kIdle) shell.search_request = 1;
}

PointerStep track_list_screen_pointer(ListScreenState& shell,
                                      const ListScreenWindows& windows,
                                      const dialog::Ask& ask) {
  const POINT pointer = pointer_in(windows.main);
  const PointerStep step =
      track_pointer(shell.pointer, pointer.x, pointer.y, shell.click_flag != 0,
                    shell.font_unit, client_height(windows.main));
  if (step.repaint) InvalidateRect(windows.main, nullptr, FALSE);
  if (step.in_band) click_type_zone(shell, windows, pointer, ask);
  return step;
}

void list_click_and_search(ListScreenState& shell, const ListScreenWindows& windows,
                           const dialog::Ask& ask) {
  if (shell.search.list_clicked) {
    take_list_click(shell.search, first_selected_row(windows.list_view),
                    shell.display.row_count());
  }
  if (!shell.search_request || shell.display.row_count() == 0) return;
  run_search(shell, windows, ask);
  shell.search_request = 0;
}

}  // namespace bk::list_screen
