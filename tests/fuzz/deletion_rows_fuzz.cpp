// Fuzz target: the deletion of selected rows, with the list file saved for real. Input: a count
// byte, that many row picks (some out of range), then a list text. The list is shown as the
// list screen shows it (folder-sorted rows); the deletion removes exactly the lines of the
// selected file rows, each row mapped back to its own line, except that in a folder type a
// folder group selected only in part stays whole and is counted; folder rows and rows out of
// range name nothing; the saved file is the shown list without those lines, every other line
// (damaged ones too) as it was and in its place.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_scratch.h"
#include "list_screen/display_rows.h"
#include "list_screen/list_screen_state.h"
#include "list_screen/registration_deletion.h"
#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "store/file_names.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"
#include "store/list_text.h"

namespace {

using namespace bk;
using fuzz::check;
namespace fs = std::filesystem;

std::string root_folder;
int home_fd = -1;

void set_up_once() {
  if (!root_folder.empty()) return;
  root_folder = fuzz::scratch_folder("deletion_rows_fuzz");
  home_fd = open(".", O_RDONLY | O_DIRECTORY);
  check(home_fd >= 0);
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t picks = std::min<std::size_t>(data[0] % 17, size - 1);
  const std::vector<std::uint8_t> pick_bytes(data + 1, data + 1 + picks);
  const std::string text(reinterpret_cast<const char*>(data) + 1 + picks, size - 1 - picks);

  store::ListText shown = store::make_list_text(text);
  store::folder_sort(shown);
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(shown.bytes, pos, line)) {
    // A stored line is never marked; the deletion's marks are the only ones here.
    if (line.well_formed && line.status() == store::kStatusRemoved) return 0;
  }
  const list_screen::DisplayRows rows = list_screen::build_display_rows(shown);
  const int row_count = static_cast<int>(rows.rows.size());
  std::vector<int> selected;
  std::set<std::size_t> chosen_lines;  // offsets of the lines of the selected file rows
  for (const std::uint8_t b : pick_bytes) {
    const int row = static_cast<int>(b % (row_count + 2)) - 1;
    selected.push_back(row);
    if (row >= 0 && row < row_count &&
        rows.rows[static_cast<std::size_t>(row)].kind == list_screen::RowKind::kFile) {
      chosen_lines.insert(rows.rows[static_cast<std::size_t>(row)].line_offset);
    }
  }
  bool any_in_range = false;
  for (const int row : selected) any_in_range = any_in_range || (row >= 0 && row < row_count);

  // The model: the chosen lines go, except the lines of a partly chosen folder group of a
  // folder type; every other line stays as it is and where it is.
  const char type = list_screen::first_line_type(shown);
  std::set<std::size_t> going;
  int partial = 0;
  std::vector<std::size_t> group;
  std::string_view group_folder;
  int chosen_in_group = 0;
  const auto close_group = [&] {
    const bool spare = type != '1' && chosen_in_group != 0 &&
                       chosen_in_group != static_cast<int>(group.size());
    if (spare) ++partial;
    for (const std::size_t offset : group) {
      if (!spare && chosen_lines.count(offset) != 0) going.insert(offset);
    }
    group.clear();
    chosen_in_group = 0;
  };
  pos = 0;
  while (store::next_list_line(shown.bytes, pos, line)) {
    if (!line.well_formed) continue;
    if (!group.empty() && line.folder() != group_folder) close_group();
    group_folder = line.folder();
    group.push_back(line.offset);
    if (chosen_lines.count(line.offset) != 0) ++chosen_in_group;
  }
  close_group();
  std::string expected;
  pos = 0;
  while (store::next_list_line(shown.bytes, pos, line)) {
    if (going.count(line.offset) == 0) expected.append(line.bytes);
  }
  const int expected_removed = static_cast<int>(going.size());

  set_up_once();
  fuzz::fresh_program_folder(root_folder);
  list_screen::ListScreenState state;
  state.work.current.drive = 'Q';
  state.work.current.folder = "BK";
  state.work.current_type = '1';
  state.work.list = shown;
  const list_screen::DeletionResult result =
      list_screen::delete_selected(state, rows.rows, selected, registration::RegistrationServices{});
  const char saved_type = type != 0 ? type : '1';
  const std::string file = store::list_file_name('Q', "BK", saved_type);
  std::string saved;
  platform::ErrorCode error = 0;
  const bool exists = platform::path_exists(file);
  if (exists) check(platform::read_file(file, saved, error));
  check(fchdir(home_fd) == 0);

  if (!any_in_range) {
    check(result.outcome == list_screen::DeletionOutcome::kNothingSelected && !exists);
    return 0;
  }
  check(result.outcome == list_screen::DeletionOutcome::kSaved);
  check(result.removed_lines == expected_removed);
  check(result.partial_folders == partial);
  check(exists == !expected.empty());
  check(saved == expected);
  return 0;
}
