// The delete pass: queued destination folders removed for good.
#include "engine/delete_pass.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/destination_paths.h"
#include "platform/files.h"
#include "store/list_line.h"
#include "store/text_lines.h"
#include "text/sjis.h"

namespace bk::engine {

namespace {

// Destination folders (each ending with a backslash) of the groups still in the list.
std::vector<std::string> kept_destination_folders(const RunState& run) {
  std::vector<std::string> folders;
  std::string_view previous;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(run.list.bytes, pos, line)) {
    if (!line.well_formed || !folder_field_is_safe(line.folder())) continue;
    if (line.folder() == previous) continue;  // lines of a group stand together
    previous = line.folder();
    folders.push_back(destination_folder(run.current, line.folder()));
  }
  return folders;
}

// True when `folder` or a folder below it still receives the backup of a kept group: the
// same folder registered from two drives (C:\dir lost, D:\dir still there) shares one copy.
bool still_in_use(std::string_view folder, const std::vector<std::string>& kept) {
  std::string inside(folder);
  inside += '\\';
  for (const std::string& k : kept) {
    if (text::starts_with_ignoring_case(k, inside)) return true;
  }
  return false;
}

}  // namespace

void run_delete_pass(ListWalk& walk) {
  const std::string inside = walk.run.current.base() + "\\";
  const std::string_view folders = walk.deleted_folders;
  if (folders.empty()) return;
  const std::vector<std::string> kept = kept_destination_folders(walk.run);
  std::size_t pos = 0;
  std::string_view folder;
  while (store::next_line(folders, pos, folder)) {
    // Only folders strictly below the destination folder are ever deleted.
    if (folder.size() <= inside.size() || folder.compare(0, inside.size(), inside) != 0) continue;
    if (still_in_use(folder, kept)) continue;
    platform::ErrorCode ignored = 0;
    platform::delete_tree(std::string(folder), ignored);
  }
}

}  // namespace bk::engine
