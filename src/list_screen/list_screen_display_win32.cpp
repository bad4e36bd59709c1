// The list screen's display steps of the main loop.
#include "list_screen/list_screen_display_win32.h"

#include <commctrl.h>

#include <string>

#include "dialog/message_dialog.h"
#include "platform/files.h"
#include "platform/last_error.h"
#include "platform/wide_names_win32.h"
#include "list_screen/list_display_texts.h"
#include "list_screen/list_screen_ask.h"
#include "list_screen/open_message_win32.h"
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

// The box's text whole, read in Unicode and converted as names are (an escape for each
// character without a code page 932 form), so that it matches the rows' names byte for byte.
std::string search_box_text(HWND search_box) {
  const int length = GetWindowTextLengthW(search_box);
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(search_box, &wide[0], length + 1);
  wide.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return search_text_of(platform::from_wide(wide));
}

// The zone is the one under the pointer now: the hovered type of the last paint can lag
// behind a quick move and click.
void click_type_zone(ListScreenState& screen, const ListScreenWindows& windows, POINT pointer,
                     const dialog::Ask& shown_ask) {
  const dialog::Ask ask = list_screen_ask(screen, shown_ask);
  if (!screen.click_flag || screen.work.registration != RegistrationState::kIdle) return;
  const char type = type_zone_at(screen.font_unit, client_height(windows.main), pointer.x,
                                 pointer.y);
  if (!type) return;
  screen.work.current_type = type;
  const engine::Destination& current = screen.work.current;
  if (!platform::path_exists(store::list_file_name(current.drive, current.folder, type))) {
    ask(kNoRegistrationsOfType, dialog::kHintMode);
    return;
  }
  show_type(screen, windows, type, ask);
}

void run_search(ListScreenState& screen, const ListScreenWindows& windows,
                const dialog::Ask& shown_ask) {
  const dialog::Ask ask = list_screen_ask(screen, shown_ask);
  const std::string text = search_box_text(windows.search_box);
  const SearchStepResult step = search_step(screen.search, text, screen.display.rows.rows);
  switch (step.outcome) {
    case SearchOutcome::kEmptyBox:
      ask(kSearchBoxEmpty, dialog::kPlainMode);
      break;
    case SearchOutcome::kFound:
      select_and_reveal_row(screen.search, windows, step.row, screen.font_unit);
      break;
    case SearchOutcome::kReachedEnd:
      ask(kSearchReachedEnd, dialog::kPlainMode);
      break;
  }
}

// A delete or search request, a pending click and the zone hover belong to the screen they
// were made on: left over, the next list screen would act on them unasked.
void drop_screen_requests(ListScreenState& screen) {
  screen.work.delete_request = 0;
  screen.search_request = 0;
  screen.click_flag = 0;
  screen.hovered_type = 0;
  screen.delete_zone_hover = 0;
}

}  // namespace

void show_type(ListScreenState& screen, const ListScreenWindows& windows, char type,
               const dialog::Ask& shown_ask) {
  const dialog::Ask ask = list_screen_ask(screen, shown_ask);
  const DisplayLoad load =
      load_for_display(screen.work.list, screen.work.current, type,
                       screen.work.registration == RegistrationState::kLoaded);
  refresh_display(screen, windows);
  if (!load.unreadable_file.empty()) {
    ask(list_not_shown_message(load.unreadable_file, platform::system_error_text(load.error)),
        dialog::kPlainMode);
  }
}

void refresh_display(ListScreenState& screen, const ListScreenWindows& windows) {
  fill_display(screen.display, screen.work.list, screen.work.current);
  show_display(windows, screen.display);
}

void enter_list_display(ListScreenState& screen, const ListScreenWindows& windows,
                        const dialog::Ask& ask) {
  show_type(screen, windows, screen.work.current_type, ask);
  InvalidateRect(windows.main, nullptr, FALSE);
  SendMessageA(windows.list_view, LVM_SCROLL, 0,
               -(screen.work.list.line_count + kEntryScrollSlack) * screen.two_u);
  drop_screen_requests(screen);
  reset_search(screen.search);
  screen.pointer = PointerTracker{};
}

void leave_list_display(ListScreenState& screen) {
  screen.last_displayed_type = screen.work.list.empty() ? 0 : screen.work.current_type;
  screen.display = ListDisplay{};
  drop_screen_requests(screen);
}

void on_search_button(ListScreenState& screen) {
  // A search during a message would move the selection under the step that waits for it.
  if (screen.work.registration == RegistrationState::kIdle && screen.work.open_messages == 0 &&
      !message_dialog_open()) {
    screen.search_request = 1;
  }
}

PointerStep track_list_screen_pointer(ListScreenState& screen,
                                      const ListScreenWindows& windows,
                                      const dialog::Ask& ask) {
  const POINT pointer = pointer_in(windows.main);
  const PointerStep step =
      track_pointer(screen.pointer, pointer.x, pointer.y, screen.click_flag != 0,
                    screen.font_unit, client_height(windows.main));
  if (step.repaint) InvalidateRect(windows.main, nullptr, FALSE);
  if (step.in_band) click_type_zone(screen, windows, pointer, ask);
  return step;
}

void list_click_and_search(ListScreenState& screen, const ListScreenWindows& windows,
                           const dialog::Ask& ask) {
  if (screen.search.list_clicked) {
    take_list_click(screen.search, first_selected_row(windows.list_view),
                    screen.display.row_count());
  }
  if (!screen.search_request || screen.display.row_count() == 0) return;
  run_search(screen, windows, ask);
  screen.search_request = 0;
}

}  // namespace bk::list_screen
