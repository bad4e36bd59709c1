// The dispatcher, the prepare step and the small texts and records of the main loop.
#include "shell/main_loop.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/engine_texts.h"
#include "list_screen/display_rows.h"
#include "list_screen/list_display_texts.h"
#include "platform/files.h"
#include "platform/last_error.h"
#include "shell/shell_message.h"
#include "shell/shell_texts.h"
#include "store/destination_check.h"
#include "store/list_files.h"
#include "store/type_labels.h"

namespace bk::shell {

namespace {

// printf into a string of any length (the caller cuts what is only shown).
template <typename... Args>
std::string format_text(const char* format, Args... args) {
  // Carries the shell state from one screen to the next. dispatch uses up the request flags to
  // choose a screen, and prepare_step loads the list text of the current destination. The track
  // functions note the window's place as it changes, and the keep functions copy it into the
  // layout values when a screen ends. The destination table enters through load_table, which also
  // parses the current destination into state.current, and table_to_write turns that back into an
  // entry for saving.
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return std::string();
  // The first snprintf call only measures. The buffer has one byte more for the NUL, which the
  // returned string leaves out.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), format, args...);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// label_of returns a reference, so the empty label needs an object that outlives the call.
const std::string kNoLabel;

}  // namespace

DispatchResult dispatch(ShellState& state) {
  while (true) {
    state.command = kNoCommand;
    if (state.list_request != 0) {
      state.list_request = 0;
      state.screen = Screen::kList;
    }
    if (state.backup_request != 0) {
      state.command = state.backup_request;
      state.backup_request = 0;
      state.screen = Screen::kRun;
    }
    if (state.font_request != 0) {
      state.command = state.font_request;
      state.font_request = 0;
      state.screen = Screen::kFontChange;
    } else if (state.screen == Screen::kHome) {
      state.command = kEndProgram;
      return DispatchResult::kEndProgram;
    } else if (state.screen == Screen::kNone) {
      state.screen = Screen::kHome;
    }
    if (state.command >= kFontCommandBase) {
      const int unit = std::clamp(state.command - kFontCommandBase, store::kMinFontUnit,
                                  store::kMaxFontUnit);
      state.list_screen.font_unit = unit;
      state.list_screen.two_u = 2 * unit;
      state.layout.font_unit = unit;
      state.screen = Screen::kNone;
      continue;
    }
    return DispatchResult::kEnterScreen;
  }
}

void prepare_step(ShellState& state) {
  registration::RegistrationWork& work = state.list_screen.work;
  work.list = store::ListText{};
  if (work.current.drive == 0) {
    return;
  }
  const char shown = state.list_screen.last_displayed_type;
  const char first = store::is_type_digit(shown) ? shown : store::kFirstTypeDigit;
  for (char type = first; type <= store::kLastTypeDigit; ++type) {
    const std::string name = store::list_file_name(work.current.drive, work.current.folder, type);
    if (!platform::path_exists(name)) continue;
    store::ListText list;
    platform::ErrorCode error = 0;
    if (!store::load_list(name, list, error)) continue;
    work.current_type = type;
    work.list = std::move(list);
    return;
  }
}

std::string free_space_text(std::uint64_t free_bytes) {
  if (free_bytes == 0) return kZeroBytes;
  // Scaled as the status line's size total is.
  return list_screen::scaled_size_text(free_bytes, list_screen::kTotalByteUnit);
}

std::string cut_to_buffer(std::string_view text, std::size_t buffer_size) {
  // Without this test, buffer_size - 1 would wrap round to the largest size and nothing would be
  // cut.
  if (buffer_size == 0) return std::string();
  // One byte is left for the NUL: the title buffer of 780 holds at most 779 bytes of text.
  return cut_for_display(text, buffer_size - 1);
}

std::string list_window_title(const engine::Destination& destination, const std::string& label) {
  return cut_to_buffer(format_text(engine::kDestinationTitleFormat, destination.root().c_str(),
                                   destination.folder.c_str(), label.c_str()),
                       kTitleBufferSize);
}

const std::string& label_of(const ShellState& state, char drive) {
  // Labels are stored by letter from A, so drive 'E' is index 4, and 'e' gives the same index
  // below.
  if (drive >= 'A' && drive <= 'Z') return state.volume_labels[drive - 'A'];
  if (drive >= 'a' && drive <= 'z') return state.volume_labels[drive - 'a'];
  return kNoLabel;
}

void track_move(ShellState& state, int outer_left, int outer_top) {
  // A maximised window can report a slightly negative corner, such as -8, which is stored as 0.
  state.tracked.left = std::max(outer_left, 0);
  state.tracked.top = std::max(outer_top, 0);
}

void track_size(ShellState& state, int outer_width, int outer_height) {
  state.tracked.width = outer_width;
  state.tracked.height = outer_height;
}

void keep_home_placement(ShellState& state) {
  // Only the position is kept here, while the list screen also keeps its width and height.
  state.layout.home_left = state.tracked.left;
  state.layout.home_top = state.tracked.top;
}

void keep_list_placement(ShellState& state) {
  state.layout.list_left = state.tracked.left;
  state.layout.list_top = state.tracked.top;
  state.layout.list_width = state.tracked.width;
  state.layout.list_height = state.tracked.height;
}

void load_table(ShellState& state, const store::DestinationTable& table) {
  state.table = table;
  state.list_screen.work.current = store::is_usable_destination(table.current)
                      ? engine::destination_from_entry(table.current)
                      : engine::Destination();
}

bool load_table_file(ShellState& state, platform::ErrorCode& error, const std::string& path) {
  store::DestinationTable table;
  const store::TableRead read = store::read_destination_table(table, error, path);
  // Writing the initial table over an unreadable file would lose every destination.
  state.table_writable = read != store::TableRead::kUnreadable;
  // The table goes into the state even when the file was unreadable, so the program can run on the
  // initial table.
  load_table(state, table);
  return state.table_writable;
}

std::string table_unreadable_message(platform::ErrorCode error, const std::string& path) {
  std::string system_text = platform::system_error_text(error);
  // System error texts usually end in a line break, which would split the message they are put
  // into.
  while (!system_text.empty() && (system_text.back() == '\n' || system_text.back() == '\r')) {
    system_text.pop_back();
  }
  return message_text(kTableUnreadableFormat, {path, system_text});
}

std::string unusable_entries_message(const store::DestinationTable& table,
                                     const std::string& path) {
  const std::vector<std::string> entries = store::unusable_entries(table);
  if (entries.empty()) return std::string();
  std::string listed;
  const std::size_t shown =
      std::min(entries.size(), static_cast<std::size_t>(kMaxUnusableEntriesShown));
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) listed += '\n';
    listed += entries[i];
  }
  if (shown < entries.size()) {
    listed += '\n';
    listed += message_text(kMoreUnusableEntriesFormat, {std::to_string(entries.size() - shown)});
  }
  return message_text(kUnusableEntriesFormat, {path, listed});
}

store::DestinationTable table_to_write(const ShellState& state) {
  store::DestinationTable table = state.table;
  if (state.list_screen.work.current.drive != 0) {
    table.current = engine::destination_entry(state.list_screen.work.current);
  } else if (store::is_usable_destination(table.current)) {
    table.current.clear();
  }
  return table;
}

}  // namespace bk::shell
