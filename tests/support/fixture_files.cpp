// Fixture files through the platform layer, so paths are CP932 in both builds.
#include "support/fixture_files.h"

#include "text/sjis.h"

namespace bktest {

// Wraps the platform layer's file calls for tests and reduces their error codes to false or an
// empty string. Both write_file() forms share this one, so missing folders are made for either.
bool write_file(const std::string& path, std::string_view content) {
  bk::platform::ErrorCode error = 0;
  const std::size_t slash = bk::text::last_backslash(path);
  // A path with no backslash, or with its last one in front, names no folder to create.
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
  // The time is set after the content, since writing would stamp the file anew.
  return write_file(path, content) && bk::platform::set_write_time(path, time, error);
}

std::string read_file(const std::string& path) {
  std::string content;
  bk::platform::ErrorCode error = 0;
  if (!bk::platform::read_file(path, content, error)) return std::string();
  return content;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t lf = text.find('\n', pos);
    // Without a final LF the line runs to the end, and pos then passes the size and ends the loop;
    // "a\n\nb" gives "a", "" and "b".
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(pos, lf - pos));
    pos = lf + 1;
  }
  return lines;
}

bool exists(const std::string& path) { return bk::platform::path_exists(path); }

}  // namespace bktest
