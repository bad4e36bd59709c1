// The delete pass: queued destination folders removed for good, unless a registration of
// the same destination still backs up into them.
#include "engine/delete_pass.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/destination_paths.h"
#include "platform/files.h"
#include "platform/name_compare.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_text.h"
#include "store/text_lines.h"

namespace bk::engine {

namespace {

constexpr char kFirstType = '1';
constexpr char kLastType = '5';

// Adds the destination folder (ending with a backslash) of every folder group of `text`:
// a folder registration's folder, or for a single file the folder it lies in.
void add_registered_folders(const Destination& destination, std::string_view text,
                            std::vector<std::string>& folders) {
  std::string_view previous;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(text, pos, line)) {
    if (!line.well_formed || !folder_field_is_safe(line.folder())) continue;
    if (line.folder() == previous) continue;  // lines of a group stand together
    previous = line.folder();
    folders.push_back(destination_folder(destination, line.folder()));
  }
}

// The destination folders every list of the destination still backs up into: the list
// being run as it stands now, the other four types as their files hold them. False when a
// list file exists but cannot be read: what it registers is then unknown.
bool registered_destination_folders(const RunState& run, std::vector<std::string>& folders) {
  add_registered_folders(run.current, run.list.bytes, folders);
  for (char type = kFirstType; type <= kLastType; ++type) {
    if (type == run.type_digit) continue;
    store::ListText other;
    platform::ErrorCode error = 0;
    if (!store::load_list(store::list_file_name(run.current.drive, run.current.folder, type),
                          other, error)) {
      return false;
    }
    add_registered_folders(run.current, other.bytes, folders);
  }
  return true;
}

// True when `folder` or a folder below it still receives a backup: the same folder
// registered from two drives (C:\dir lost, D:\dir still there) shares one copy, and a
// differential list keeps copies whose source is gone.
bool still_in_use(std::string_view folder, const std::vector<std::string>& registered) {
  std::string inside(folder);
  inside += '\\';
  for (const std::string& r : registered) {
    if (platform::path_starts_with(r, inside)) return true;
  }
  return false;
}

}  // namespace

void run_delete_pass(ListWalk& walk) {
  const std::string_view folders = walk.deleted_folders;
  if (folders.empty()) return;
  // A destination folder ending in a lone lead byte would make the backslash below it a
  // trail byte, and the test below would let a sibling folder through.
  if (!destination_folder_is_safe(walk.run.current)) return;
  const std::string inside = walk.run.current.base() + "\\";
  std::vector<std::string> registered;
  if (!registered_destination_folders(walk.run, registered)) return;
  std::size_t pos = 0;
  std::string_view folder;
  while (store::next_line(folders, pos, folder)) {
    // Only folders strictly below the destination folder are ever deleted.
    if (folder.size() <= inside.size() || folder.compare(0, inside.size(), inside) != 0) continue;
    if (still_in_use(folder, registered)) continue;
    platform::ErrorCode ignored = 0;
    platform::delete_tree(std::string(folder), ignored);
  }
}

}  // namespace bk::engine
