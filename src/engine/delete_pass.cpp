// The delete pass: queued destination folders removed for good, unless a registration of
// the same destination still backs up into them.
#include "engine/delete_pass.h"

#include <string>
#include <string_view>

#include "engine/destination_links.h"
#include "engine/destination_paths.h"
#include "engine/registered_copies.h"
#include "platform/files.h"
#include "platform/last_error.h"
#include "store/error_report.h"
#include "store/text_lines.h"

namespace bk::engine {

void run_delete_pass(ListWalk& walk) {
  const std::string_view folders = walk.deleted_folders;
  if (folders.empty()) return;
  // A destination folder ending in a lone lead byte would make the backslash below it a
  // trail byte, and the test below would let a sibling folder through.
  if (!destination_folder_is_safe(walk.run.current)) return;
  const std::string inside = walk.run.current.base() + "\\";
  // What every list of the destination still backs up into: the list being run as it
  // stands now, the other four types as their files hold them.
  if (!walk.other_lists.load_other_lists(walk.run)) return;
  RegisteredCopies this_list;
  this_list.add_list(walk.run.current, walk.run.list.bytes);
  std::size_t pos = 0;
  std::string_view folder;
  while (store::next_line(folders, pos, folder)) {
    // Only folders strictly below the destination folder are ever deleted.
    if (folder.size() <= inside.size() || folder.compare(0, inside.size(), inside) != 0) continue;
    // The same folder registered from two drives (C:\dir lost, D:\dir still there) shares
    // one copy; a differential list keeps copies whose source is gone.
    if (this_list.registers_folder_or_below(folder) ||
        walk.other_lists.registers_folder_or_below(folder)) {
      continue;
    }
    // A folder reached through a link lies elsewhere: reported and left. A folder that is
    // itself a link goes as a link.
    if (passes_through_link(walk.run.current, folder)) {
      walk.report(store::system_failed_line(
          platform::system_error_text(platform::kErrorAccessDenied), std::string(folder)));
      continue;
    }
    platform::ErrorCode ignored = 0;
    platform::delete_tree(std::string(folder), ignored);
  }
}

}  // namespace bk::engine
