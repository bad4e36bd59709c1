// Splitting code page 932 paths: separators are found with the lead-byte-aware helpers.
#include "platform/path_parts.h"

#include "text/sjis.h"

namespace bk::platform {

namespace {

bool starts_with_drive(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char c = path[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True for a part such as "." or ".. " that Windows trims to nothing, "." or "..".
bool is_dots_only(const std::string& part) {
  return part.find('.') != std::string::npos && part.find_first_not_of(". ") == std::string::npos;
}

// True for a part whose last byte is a lead byte without its trail byte: joined to what
// follows, the separator after it would become that trail byte.
bool ends_in_lone_lead_byte(const std::string& part) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < part.size(); i += text::char_length_at(part, i)) last = i;
  return !part.empty() && text::char_length_at(part, last) == 1 &&
         text::is_lead_byte(static_cast<unsigned char>(part[last]));
}

}  // namespace

bool is_drive_root(const std::string& path) {
  return starts_with_drive(path) && (path.size() == 2 || (path.size() == 3 && path[2] == '\\'));
}

std::vector<std::string> folder_path_prefixes(const std::string& path) {
  std::vector<std::string> prefixes;
  std::vector<std::size_t> ends = text::backslash_positions(path);
  ends.push_back(path.size());
  std::size_t previous_end = 0;
  bool first = true;
  for (std::size_t end : ends) {
    const bool empty_part = end == previous_end && !first;
    const bool root_part = first && ((starts_with_drive(path) && end == 2) || end == 0);
    first = false;
    previous_end = end + 1;
    if (empty_part || root_part) continue;
    prefixes.push_back(path.substr(0, end));
  }
  return prefixes;
}

bool names_deletable_tree(const std::string& path) {
  // "\\server\share" is the root of a share as "E:\" is of a drive.
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return false;
  std::vector<std::size_t> ends = text::backslash_positions(path);
  ends.push_back(path.size());
  // "E:.." is the parent of the drive's current folder.
  std::size_t start = starts_with_drive(path) ? 2 : 0;
  bool named = false;
  for (std::size_t end : ends) {
    if (end < start) continue;
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    // Windows takes '/' as a separator too; 0x2F is never a lead or trail byte.
    std::size_t from = 0;
    std::size_t slash;
    do {
      slash = part.find('/', from);
      const std::size_t length = slash == std::string::npos ? std::string::npos : slash - from;
      const std::string name = part.substr(from, length);
      if (is_dots_only(name) || ends_in_lone_lead_byte(name)) return false;
      if (!name.empty()) named = true;
      from = slash + 1;
    } while (slash != std::string::npos);
  }
  return named;
}

std::string join_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (text::ends_with_backslash(folder)) return folder + name;
  return folder + "\\" + name;
}

}  // namespace bk::platform
