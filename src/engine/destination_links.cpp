// Links on the way to a destination path, folder by folder below the destination folder.
#include "engine/destination_links.h"

#include <string>

#include "platform/files.h"
#include "text/sjis.h"

namespace bk::engine {

bool passes_through_link(const Destination& destination, std::string_view path) {
  const std::string inside = destination.base() + "\\";
  if (path.size() < inside.size() || path.substr(0, inside.size()) != inside) return true;
  for (std::size_t end = text::next_backslash(path, inside.size()); end != std::string_view::npos;
       end = text::next_backslash(path, end + 1)) {
    platform::FileInfo info;
    platform::ErrorCode error = 0;
    if (!platform::file_info(std::string(path.substr(0, end)), info, error)) return false;
    if (info.is_link) return true;
    if (!info.is_folder) return false;
  }
  return false;
}

}  // namespace bk::engine
