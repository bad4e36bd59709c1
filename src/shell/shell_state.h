// The main program's own state: one instance, owned by the entry point and shared by the main
// loop, the window procedure and the handlers of every screen, all on the user-interface
// thread. It holds the list screen's state (list_screen/list_screen_state.h) as a member, which
// holds the registration's (registration/registration_state.h): a room below is given only
// its member.
// Window handles live beside it in the window code; this part is portable.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/progress_geometry.h"
#include "list_screen/list_screen_state.h"
#include "store/destination_table.h"
#include "store/layout_settings.h"

namespace bk::shell {

// The screen the main loop is on.
enum class Screen {
  kNone = 0,        // turned into the home screen by the dispatcher
  kFontChange = 1,  // one dispatch while a new font unit is applied
  kList = 2,
  kRun = 3,
  kHome = 4,
};

using registration::RegistrationState;

// Command value of the main loop: -1 nothing, 0 end, 1 or 2 a backup request, 100 + u a font
// change. The message dialog writes its answers into the same variable.
inline constexpr int kNoCommand = -1;
inline constexpr int kEndProgram = 0;
inline constexpr int kFontCommandBase = 100;
// The font box's request: this plus the index of the entry picked (so 100 + the font unit).
inline constexpr int kFontRequestBase = 104;

// The outer place and size of the main window as its last WM_MOVE and WM_SIZE reported them.
struct TrackedWindow {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ShellState {
  // The list screen's state, with the registration's inside it (list_screen.work).
  list_screen::ListScreenState list_screen;

  // Main loop.
  Screen screen = Screen::kNone;
  int command = kNoCommand;
  int list_request = 0;    // "ファイル、フォルダーの登録" was pressed
  int backup_request = 0;  // 1 "バックアップの実行", 2 "登録全てのバックアップ"
  int font_request = 0;    // 0, or 104 + the index of the font box

  // Screen.
  engine::FrameMetrics frame;  // of an overlapped window, measured at start-up
  engine::WorkArea work_area;  // of the desktop, measured at start-up
  TrackedWindow tracked;       // the main window of the current screen

  // Destination table, loaded at start-up and written at every home-screen teardown unless
  // the file could not be read (then it is never written in this run).
  store::DestinationTable table;
  bool table_writable = true;

  store::LayoutValues layout;  // values 2..9 are updated as the windows move

  // Volume labels of the drives that answered the last drive list refresh, by letter - 'A'.
  std::array<std::string, 26> volume_labels;
  bool drive_box_hovered = false;  // the pointer is on the drive box (refreshed on entering)
};

}  // namespace bk::shell
