// The list screen's registration work as the window procedure and the main loop call it:
// the drop notification, the merge of a pending registration and a deletion request.
#pragma once

#include <windows.h>

#include <functional>
#include <shellapi.h>

#include "list_screen/list_screen_state.h"

namespace bk::list_screen {

// What the list display offers the registration: rebuild the shown rows (state.display)
// from the list text, and select and reveal a row. The program sets them; left empty, the
// display is not refreshed.
struct ListDisplayHooks {
  std::function<void()> refill;
  std::function<void(int row)> select_row;
};
ListDisplayHooks& list_display_hooks();

// WM_DROPFILES of the list screen's main window: registers the dropped items on the type
// zone under the drop point with the window topmost meanwhile, or ignores the drop (outside
// the zones, or while a registration runs). The drop handle is always released.
void on_drop_files(HWND window, HFONT font, HDROP drop, ListScreenState& state);

// One pass of the list screen's inner loop: the merge when a drop left it pending, then the
// deletion when the delete zone was clicked and the list has lines.
void run_registration_steps(HWND window, HWND list_view, ListScreenState& state);

}  // namespace bk::list_screen
