// Links on the way to a destination path, folder by folder below the destination folder.
#include "engine/destination_links.h"

#include <string>

#include "platform/files.h"
#include "text/sjis.h"

namespace bk::engine {

bool passes_through_link(const Destination& destination, std::string_view path) {
  const std::string inside = destination.base() + "\\";
  if (path.size() < inside.size() || path.substr(0, inside.size()) != inside) return true;
  // Every backslash from one walk of the path, not a walk from its start for each part.
  for (const std::size_t end : text::backslash_positions(path)) {
    if (end < inside.size()) continue;
    platform::FileInfo info;
    platform::ErrorCode error = 0;
    if (!platform::file_info(std::string(path.substr(0, end)), info, error)) return false;
    if (info.is_link) return true;
    if (!info.is_folder) return false;
  }
  return false;
}

}  // namespace bk::engine
