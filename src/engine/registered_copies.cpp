// The registrations of a destination's other lists, read from their files.
#include "engine/registered_copies.h"

#include "platform/name_compare.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_text.h"
#include "text/sjis.h"

namespace bk::engine {

namespace {

// Collects from list texts the destination folders their lines copy into, and for some lists the
// file names too, then answers whether a folder or file is among them. add_text() does the parsing
// for each way in, and the queries search only what has been added so far, so the lists have to be
// read before anything is asked.
constexpr char kFirstType = '1';
constexpr char kLastType = '5';

}  // namespace

bool RegisteredCopies::load_other_lists(const RunState& run) {
  if (loaded_) return readable_;
  loaded_ = true;
  const Destination& destination = run.current;
  for (char other = kFirstType; other <= kLastType; ++other) {
    if (other == run.type_digit) continue;
    if (other == kFirstType && run.file_list_at_start) {
      add_text(destination, *run.file_list_at_start, true);
      continue;
    }
    store::ListText list;
    platform::ErrorCode error = 0;
    if (!store::load_list(store::list_file_name(destination.drive, destination.folder, other),
                          list, error)) {
      // Stops with the later types unread, while folders of the earlier ones stay added; the
      // caller has to go by the result, which later calls repeat.
      readable_ = false;
      return false;
    }
    add_text(destination, list.bytes, true);
  }
  return readable_;
}

void RegisteredCopies::add_list(const Destination& destination, std::string_view text) {
  add_text(destination, text, false);
}

void RegisteredCopies::add_list_files(const Destination& destination, std::string_view text) {
  add_text(destination, text, true);
}

void RegisteredCopies::add_text(const Destination& destination, std::string_view text,
                                  bool with_names) {
  std::string_view previous;
  bool first = true;
  std::size_t pos = 0;
  store::ListLine line;
  FolderFieldCheck folders;
  while (store::next_list_line(text, pos, line)) {
    if (!line.well_formed || !folders.safe(line.folder())) continue;
    // Folders A, A, B open two groups. `first` covers a text whose first folder is empty and so
    // equals the initial `previous`; without it the names below would go to no group or to one of
    // an earlier text.
    if (first || line.folder() != previous) {  // lines of a group stand together
      first = false;
      previous = line.folder();
      folders_.push_back(destination_folder(destination, line.folder()));
      if (with_names) groups_.push_back(Group{folders_.back(), {}});
    }
    if (with_names && !line.is_folder_only()) groups_.back().names.emplace_back(line.name());
  }
}

bool RegisteredCopies::registers_folder_or_below(std::string_view folder) const {
  std::string inside(folder);
  inside += '\\';
  for (const std::string& registered : folders_) {
    if (platform::path_starts_with(registered, inside)) return true;
  }
  return false;
}

bool RegisteredCopies::registers_file(std::string_view destination_path) const {
  const std::size_t slash = text::last_backslash(destination_path);
  if (slash == std::string_view::npos) return false;
  const std::string_view folder = destination_path.substr(0, slash + 1);
  const std::string_view name = destination_path.substr(slash + 1);
  for (const Group& group : groups_) {
    // The search goes on past a matching folder without the name, since several lists can each add
    // a group for it.
    if (!platform::paths_equal(group.folder, folder)) continue;
    for (const std::string& registered : group.names) {
      if (platform::paths_equal(registered, name)) return true;
    }
  }
  return false;
}

}  // namespace bk::engine
