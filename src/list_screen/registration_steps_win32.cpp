// Win32 side of registration: the shell's drop handle read into paths, the services of the
// portable steps bound to the message dialog, the message pump, GDI and the list view.
#include "list_screen/registration_steps_win32.h"

#include <string>
#include <vector>

#include "dialog/message_dialog_win32.h"
#include "engine/message_pump_win32.h"
#include "list_screen/display_rows.h"
#include "registration/drop_registration.h"
#include "list_screen/list_screen_geometry.h"
#include "list_screen/list_screen_ask.h"
#include "list_screen/open_message_win32.h"
#include "list_screen/registration_deletion.h"
#include "registration/registration_merge.h"
#include "list_screen/scan_status_win32.h"
#include "platform/wide_names_win32.h"
#include "list_screen/list_screen_win32.h"

namespace bk::list_screen {

// From the registration below.
using registration::RegistrationServices;
using registration::RegistrationState;
using registration::drop_accepted;
using registration::merge_registration;
using registration::register_drop;

namespace {

// Every dropped path whole, however long (the length is asked first), as the file system
// names it: the wide path converted to the core's bytes, with an escape for each character
// that code page 932 cannot hold.
std::vector<std::string> dropped_paths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, i, &path[0], length + 1);
    path.resize(copied);
    paths.push_back(platform::from_wide(path));
  }
  return paths;
}

// The type zone under the drop point. The hovered type of the last paint can lag behind: the
// drop is a posted message and is taken before a pending repaint.
char zone_at_drop_point(HWND window, HDROP drop, int font_unit) {
  POINT point = {};
  if (!DragQueryPoint(drop, &point)) return 0;  // dropped on the frame or caption
  RECT client = {};
  GetClientRect(window, &client);
  return type_zone_at(font_unit, client.bottom, point.x, point.y);
}

void set_topmost(HWND window, bool topmost) {
  SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

RegistrationServices services_for(HWND window, ListScreenState& state) {
  RegistrationServices services;
  services.ask = list_screen_ask(state, [&state](std::string_view text, int mode) {
    return dialog::show_message(text, mode, state.font_unit);
  });
  services.pump = [] { engine::dispatch_one_message(); };
  services.repaint = [window] { InvalidateRect(window, nullptr, FALSE); };
  services.refill = [window] {
    if (list_display_hooks().refill) list_display_hooks().refill();
    InvalidateRect(window, nullptr, FALSE);
  };
  services.select_row = [](int row) {
    if (list_display_hooks().select_row) list_display_hooks().select_row(row);
  };
  services.select_folder_row = [&state](std::string_view folder_text) {
    const std::vector<DisplayRow>& rows = state.display.rows.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const DisplayRow& row = rows[i];
      if (row.kind == RowKind::kFolder && row.name == folder_text) {
        if (list_display_hooks().select_row) list_display_hooks().select_row(static_cast<int>(i));
        return;
      }
    }
  };
  return services;
}

}  // namespace

ListDisplayHooks& list_display_hooks() {
  static ListDisplayHooks hooks;
  return hooks;
}

void on_drop_files(HWND window, HFONT font, HDROP drop, ListScreenState& state) {
  const char zone = zone_at_drop_point(window, drop, state.font_unit);
  // Inside a message's loop the step that showed it still holds its type and its list.
  if (!drop_accepted(state.work, zone) || message_dialog_open()) {
    DragFinish(drop);
    return;
  }
  set_topmost(window, true);
  const std::vector<std::string> paths = dropped_paths(drop);
  DragFinish(drop);
  {
    GdiScanStatus status(window, font, state.font_unit);
    RegistrationServices services = services_for(window, state);
    services.scan_status = &status;
    register_drop(state.work, zone, paths, services);
  }
  set_topmost(window, false);
}

void run_registration_steps(HWND window, HWND list_view, ListScreenState& state) {
  if (state.work.registration == RegistrationState::kMerge) {
    merge_registration(state.work, services_for(window, state));
    // The status line is drawn over what it showed: the longer "重複検査" text must go.
    InvalidateRect(window, nullptr, TRUE);
  }
  if (state.work.delete_request != 0 && !state.work.list.empty()) {
    delete_selected(state, state.display.rows.rows, selected_rows(list_view),
                    services_for(window, state));
  }
}

}  // namespace bk::list_screen
