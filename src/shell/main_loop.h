// The portable steps of the main loop: the dispatcher, the prepare step, the texts built for
// a screen, and what a screen keeps of its window's place when it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error_codes.h"
#include "shell/shell_state.h"

namespace bk::shell {

// Window titles are built in a buffer of this size.
inline constexpr std::size_t kTitleBufferSize = 780;

enum class DispatchResult {
  kEnterScreen,  // state.screen is the screen to enter (2, 3 or 4)
  kEndProgram,   // the home screen was closed with no command pending
};

// Picks the next screen from the flags. Later flags win: a font request beats a backup
// request, which beats a list request. A font request applies its unit (u, 2u, layout value
// 1) and rebuilds the home screen; with no flag, the home screen ends the program.
DispatchResult dispatch(ShellState& state);

// Loads the first registration list of the current destination that exists, starting at
// the last displayed type, as the list text and the current type. Without a current
// destination or any list the list text is empty.
void prepare_step(ShellState& state);

// The free-space text of the status line: "0", "%d B" below 1024, otherwise "%.2f" with KB,
// MB, GB or TB (values beyond 1024 TB stay in TB).
std::string free_space_text(std::uint64_t free_bytes);

// `text` cut to fit a buffer of `buffer_size` bytes with its NUL, never inside a double-byte
// character. Only for texts that are shown, never for stored ones.
std::string cut_to_buffer(std::string_view text, std::size_t buffer_size);

// "バックアップ先 <root><folder> 【<label>】" of the list window, cut to the title buffer.
std::string list_window_title(const engine::Destination& destination, const std::string& label);

// The volume label stored for the drive letter of `destination` (empty when none).
const std::string& label_of(const ShellState& state, char drive);

// The main window reported a move (outer top-left corner, each stored at least 0) or a new
// outer size.
void track_move(ShellState& state, int outer_left, int outer_top);
void track_size(ShellState& state, int outer_width, int outer_height);

// What the ending home screen keeps (layout values 2 and 3) and the ending list screen
// (values 4 to 7).
void keep_home_placement(ShellState& state);
void keep_list_placement(ShellState& state);

// Puts a destination table into the state: the tables, the current destination and the
// .eml option. A current destination that cannot name files (store/destination_check.h) stays
// in the table, to be written back, but is not the state's: no list screen or run uses it.
void load_table(ShellState& state, const store::DestinationTable& table);

// Loads the destination table file at start-up. A missing file gives the initial table. A
// file that exists but cannot be read also gives the initial table, but the state's table is
// then not writable, so the file is never written over in this run; returns false then, with
// the system's code in `error`.
bool load_table_file(ShellState& state, platform::ErrorCode& error,
                     const std::string& path = store::kDestinationTableFile);

// What the user is told about an unreadable table file: its name, the system's text for
// `error`, and that it is left as it is.
std::string table_unreadable_message(platform::ErrorCode error, const std::string& path);

// What the user is told at start-up about the entries of `table` (read from `path`) that
// cannot name files; empty when there are none.
std::string unusable_entries_message(const store::DestinationTable& table,
                                     const std::string& path);

// The table as the home screen's teardown writes it: the current destination of the state,
// or, without one, the table's current destination that could not be used, as it was read.
store::DestinationTable table_to_write(const ShellState& state);

}  // namespace bk::shell
