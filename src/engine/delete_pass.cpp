// The delete pass: queued destination folders removed for good.
#include "engine/delete_pass.h"

#include <string_view>

#include "platform/files.h"
#include "store/text_lines.h"

namespace bk::engine {

void run_delete_pass(ListWalk& walk) {
  const std::string inside = walk.run.current.base() + "\\";
  const std::string_view folders = walk.deleted_folders;
  std::size_t pos = 0;
  std::string_view folder;
  while (store::next_line(folders, pos, folder)) {
    // Only folders strictly below the destination folder are ever deleted.
    if (folder.size() <= inside.size() || folder.compare(0, inside.size(), inside) != 0) continue;
    platform::ErrorCode ignored = 0;
    platform::delete_tree(std::string(folder), ignored);
  }
}

}  // namespace bk::engine
