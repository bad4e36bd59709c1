// The main program's own state: one instance, owned by the entry point and shared by the main
// loop, the window procedure and the handlers of every screen, all on the user-interface
// thread. Window handles live beside it in the window code; this part is portable.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/destination_paths.h"
#include "engine/progress_geometry.h"
#include "registration/list_display.h"
#include "registration/list_pointer.h"
#include "registration/row_search.h"
#include "store/destination_table.h"
#include "store/layout_settings.h"
#include "store/list_text.h"

namespace bk::shell {

// The screen the main loop is on.
enum class Screen {
  kNone = 0,        // turned into the home screen by the dispatcher
  kFontChange = 1,  // one dispatch while a new font unit is applied
  kList = 2,
  kRun = 3,
  kHome = 4,
};

// Registration state of the list screen.
enum class RegistrationState {
  kIdle = 0,      // nothing runs; search and deletion are allowed
  kLoaded = 1,    // a drop is being checked, the list of its type is loaded
  kScanning = 2,  // the folder scan runs; the abort label answers a click
  kMerge = 3,     // new lines wait in BkList\BkList.tmp for the merge of the next pass
};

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
  // Main loop.
  Screen screen = Screen::kNone;
  int command = kNoCommand;
  int list_request = 0;    // "ファイル、フォルダーの登録" was pressed
  int backup_request = 0;  // 1 "バックアップの実行", 2 "登録全てのバックアップ"
  int font_request = 0;    // 0, or 104 + the index of the font box
  int continue_flag = 0;   // 1 while the current screen's inner loop runs
  int click_flag = 0;      // a left-button press in the main window

  // Scale and screen.
  int font_unit = store::kDefaultFontUnit;
  int two_u = 2 * store::kDefaultFontUnit;
  bool free_space_queries = false;  // some drive answered the start-up probe
  engine::FrameMetrics frame;       // of an overlapped window, measured at start-up
  engine::WorkArea work_area;       // of the desktop, measured at start-up
  TrackedWindow tracked;            // the main window of the current screen

  // The current destination: what the list screen shows and backup request 1 starts from.
  engine::Destination current;
  char current_type = '1';         // '1'..'5'
  char last_displayed_type = 0;    // '1'..'5', 0 when the list was empty
  store::ListText list;            // the one list text of the program

  // Destination table, loaded at start-up and written at every home-screen teardown unless
  // the file could not be read (then it is never written in this run).
  store::DestinationTable table;
  bool table_writable = true;

  store::LayoutValues layout;  // values 2..9 are updated as the windows move

  // Volume labels of the drives that answered the last drive list refresh, by letter - 'A'.
  std::array<std::string, 26> volume_labels;
  bool drive_box_hovered = false;  // the pointer is on the drive box (refreshed on entering)

  // List screen.
  RegistrationState registration = RegistrationState::kIdle;
  int delete_request = 0;
  int search_request = 0;
  int close_request = 0;       // WM_CLOSE came while a registration ran; acted on at its end
  char hovered_type = 0;       // '1'..'5' while the pointer is over a type zone
  int delete_zone_hover = 0;   // the pointer is over the delete zone
  std::string free_space_text;  // free bytes of the current destination's drive, as shown
  registration::ListDisplay display;       // rows, header, counts and type presence shown
  registration::SearchState search;        // search position, previous text, list click
  registration::PointerTracker pointer;    // the pointer over the zone band between passes
  registration::ColumnSizer column;        // the name column's width; kept for the whole run

  // Registration (src/registration): the merge's "重複検査" progress the status line shows
  // while the registration state is kMerge, and the folder scan's throttle counter, which
  // runs on across scans and drops.
  int merge_checked = 0;    // file lines of the drop checked against the other types
  int merge_new_files = 0;  // file lines of the drop
  int drop_errors = 0;      // error lines the drop wrote to the error report
  int scan_throttle = 0;
};

}  // namespace bk::shell
