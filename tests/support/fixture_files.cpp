// Fixture files through the platform layer, so paths are CP932 in both builds.
#include "support/fixture_files.h"

#include "text/sjis.h"

namespace bktest {

bool write_file(const std::string& path, std::string_view content) {
  bk::platform::ErrorCode error = 0;
  const std::size_t slash = bk::text::last_backslash(path);
  if (slash != std::string::npos && slash > 0) {
    const std::string folder = path.substr(0, slash);
    if (!bk::platform::folder_exists(folder) && !bk::platform::create_folder_path(folder, error)) {
      return false;
    }
  }
  return bk::platform::write_file(path, content, error);
}

bool write_file(const std::string& path, std::string_view content, bk::platform::FileTime time) {
  bk::platform::ErrorCode error = 0;
  return write_file(path, content) && bk::platform::set_write_time(path, time, error);
}

std::string read_file(const std::string& path) {
  std::string content;
  bk::platform::ErrorCode error = 0;
  if (!bk::platform::read_file(path, content, error)) return std::string();
  return content;
}

bool exists(const std::string& path) { return bk::platform::path_exists(path); }

}  // namespace bktest
