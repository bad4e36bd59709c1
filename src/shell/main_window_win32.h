// The main window: its class, the window procedure that only dispatches, and the creation of
// the home and list screens' windows.
//
// One main window exists at a time; the run screen's window is the progress window, whose
// messages the procedure hands to the progress window first.
#pragma once

#include <windows.h>

#include <string>

#include "shell/shell_state.h"

namespace bk::shell {

// Icon resource of the program.
inline constexpr int kProgramIconId = 101;

// Handles of the main window of the current screen and of its children.
struct MainWindow {
  HWND window = nullptr;
  HFONT font = nullptr;
  HWND list_view = nullptr;   // list screen
  HWND search_box = nullptr;  // list screen
};

// The state the window procedure and the handlers work on (the program's one instance).
void bind_shell_state(ShellState* state);
ShellState& shell_state();

// The main window of the current screen.
MainWindow& main_window();

// Registers the class "　": CS_HREDRAW | CS_VREDRAW, icon resource 101, no cursor, the
// window colour as background. True also when it is already registered with this
// procedure; False when registration fails.
bool register_main_window_class(HINSTANCE instance);

LRESULT CALLBACK main_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The main window's colour: its background, and behind the texts painted on it.
inline constexpr COLORREF kMainWindowColour = RGB(200, 200, 255);

// Styles of the home window (no sizing frame, no maximize box) and of the list window.
inline constexpr DWORD kHomeWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD kListWindowStyle = kHomeWindowStyle | WS_THICKFRAME;

// Creates, shows and updates the home screen's window (title "Sorvane", client area
// 62u x 54u, at layout values 2 and 3 or by default). state.screen must be the home screen.
HWND create_home_window(HINSTANCE instance);

// The same for the list screen with `title`, sized by values 6 and 7 (limited to the work
// area's width) and placed by values 4 and 5, or by default.
HWND create_list_window(HINSTANCE instance, const std::string& title);

// Destroys the window of the current screen, its list view and its font.
void destroy_main_window();

}  // namespace bk::shell
