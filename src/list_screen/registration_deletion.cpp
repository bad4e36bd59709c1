// Marking the selected lines, sparing partly selected folders, removing and saving.
#include "list_screen/registration_deletion.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/last_error.h"
#include "registration/registration_messages.h"
#include "registration/registration_texts.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"

namespace bk::list_screen {

// From the registration below.
using registration::RegistrationServices;
using registration::RegistrationState;
using registration::kNothingSelectedMessage;
using registration::list_not_saved_message;
using registration::partial_folder_message;
using registration::tell;

namespace {

// Offsets of the well-formed lines of the text: the lines the display shows as file rows.
std::vector<std::size_t> shown_line_offsets(const std::string& text) {
  std::vector<std::size_t> offsets;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(text, pos, line)) {
    if (line.well_formed) offsets.push_back(line.offset);
  }
  return offsets;
}

// The status digit each marked line had, by the line's offset: a spared folder gets its own
// digits back (a line a run found and has not copied yet keeps its '1').
using MarkedStatus = std::unordered_map<std::size_t, char>;

// Marks the line of every selected file row with '0'. Returns whether any row was selected.
bool mark_selected(std::string& text, const std::vector<DisplayRow>& rows,
                   const std::vector<int>& selected_rows, MarkedStatus& before) {
  const std::vector<std::size_t> lines = shown_line_offsets(text);
  std::size_t next_line = 0;
  int row = 0;
  bool any = false;
  for (int selected : selected_rows) {
    if (selected < 0 || selected >= static_cast<int>(rows.size())) continue;
    any = true;
    for (; row <= selected; ++row) {
      if (rows[row].kind != RowKind::kFile) continue;
      if (next_line < lines.size() && row == selected) {
        char& status = text[lines[next_line]];
        if (status != store::kStatusRemoved) before.emplace(lines[next_line], status);
        status = store::kStatusRemoved;
      }
      ++next_line;
    }
  }
  return any;
}

// Puts every line of a folder group that is only partly marked back to the status it had.
// Returns the number of such groups.
int spare_partial_folders(std::string& text, const MarkedStatus& before) {
  int partial = 0;
  std::size_t pos = 0;
  store::ListLine line;
  std::vector<std::size_t> group;
  std::string_view group_folder;
  int marked = 0;
  auto close_group = [&] {
    if (marked != 0 && marked != static_cast<int>(group.size())) {
      ++partial;
      for (std::size_t offset : group) {
        const auto found = before.find(offset);
        if (found != before.end()) text[offset] = found->second;
      }
    }
    group.clear();
    marked = 0;
  };
  while (store::next_list_line(text, pos, line)) {
    if (!line.well_formed) continue;
    if (!group.empty() && line.folder() != group_folder) close_group();
    group_folder = line.folder();
    group.push_back(line.offset);
    if (line.status() == store::kStatusRemoved) ++marked;
  }
  close_group();
  return partial;
}

// Removes the marked lines that the store's removal keeps as no line of its keys (a network
// folder \\server\share\..., which no drive letter starts): each was a shown, selected row,
// and its '0' must never be written back. Returns how many went.
int remove_marked_left(store::ListText& list) {
  std::string kept;
  int removed = 0;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(list.bytes, pos, line)) {
    if (line.well_formed && line.status() == store::kStatusRemoved) {
      ++removed;
      continue;
    }
    kept.append(list.bytes, line.offset, pos - line.offset);
  }
  if (removed == 0) return 0;
  list.bytes = std::move(kept);
  store::recount_lines(list);
  return removed;
}

}  // namespace

DeletionResult delete_selected(ListScreenState& state, const std::vector<DisplayRow>& rows,
                               const std::vector<int>& selected_rows,
                               const RegistrationServices& services) {
  DeletionResult result;
  state.work.delete_request = 0;
  if (state.work.registration != RegistrationState::kIdle) {
    result.outcome = DeletionOutcome::kRefused;
    return result;
  }
  const char type = first_line_type(state.work.list);
  if (type != 0) state.work.current_type = type;

  std::vector<int> selected = selected_rows;
  std::sort(selected.begin(), selected.end());
  MarkedStatus before;
  if (!mark_selected(state.work.list.bytes, rows, selected, before)) {
    tell(services, kNothingSelectedMessage);
    return result;
  }
  if (type != '1') {
    result.partial_folders = spare_partial_folders(state.work.list.bytes, before);
    if (result.partial_folders != 0) {
      tell(services, partial_folder_message(result.partial_folders));
      // The message dispatched messages: a step that took the list meanwhile owns it now.
      if (state.work.registration != RegistrationState::kIdle || state.work.current_type != type) {
        result.outcome = DeletionOutcome::kRefused;
        return result;
      }
    }
  }
  result.removed_lines = store::remove_marked_lines(state.work.list);
  result.removed_lines += remove_marked_left(state.work.list);

  const engine::Destination& current = state.work.current;
  const std::string file =
      store::list_file_name(current.drive, current.folder, state.work.current_type);
  platform::ErrorCode error = 0;
  result.outcome = DeletionOutcome::kSaved;
  if (!store::save_list(file, state.work.list, error)) {
    result.outcome = DeletionOutcome::kNotSaved;
    tell(services, list_not_saved_message(file, platform::system_error_text(error)));
    platform::ErrorCode reload_error = 0;
    store::load_list(file, state.work.list, reload_error);
  }
  store::folder_sort(state.work.list);
  if (services.refill) services.refill();
  if (!state.work.list.empty() && result.outcome == DeletionOutcome::kSaved) {
    const int rows_now = state.work.list.line_count + state.work.list.folder_count;
    result.row_to_select = std::max(0, std::min(selected.front() - 1, rows_now - 1));
    if (services.select_row) services.select_row(result.row_to_select);
  }
  return result;
}

}  // namespace bk::list_screen
