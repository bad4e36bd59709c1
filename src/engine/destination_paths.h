// Where a list line's file lives at the source and at the destination, and whether a line's
// folder and name are safe to build destination paths from.
//
// Every path the engine copies to, creates or deletes is built here, under the destination
// folder (drive root plus destination folder name), from a folder field and a name that
// passed the checks below; so a damaged list line can never reach outside the destination.
#pragma once

#include <string>
#include <string_view>

namespace bk::engine {

// A backup destination: drive letter and folder name ("E" and "鏡" for E:\鏡).
struct Destination {
  char drive = 0;      // 0: no destination
  std::string folder;  // folder name as the destination table holds it, no leading backslash

  std::string root() const;  // "E:\"
  std::string base() const;  // "E:\鏡"
};

// A destination from a destination entry "E:\鏡" (drive letter first, folder name from the
// fourth byte). An entry shorter than four bytes gives no destination.
Destination destination_from_entry(std::string_view entry);

// The entry text "E:\鏡" of a destination.
std::string destination_entry(const Destination& destination);

// True when `folder_field` is a drive letter, a colon and an optional path of components
// each introduced by a backslash, none of them empty or, once the trailing dots and spaces
// the system ignores are dropped, "." or empty (so "..", "...", ". " are refused too).
// Slashes and control bytes are refused anywhere.
bool folder_field_is_safe(std::string_view folder_field);

// folder_field_is_safe for the lines of a list, which come in groups of one folder field:
// the field of the last safe answer is kept, so a group's field is walked once.
class FolderFieldCheck {
 public:
  bool safe(std::string_view folder_field);

 private:
  std::string last_safe_;
  bool any_ = false;
};

// True when every part of the destination's folder name passes the same test (the drive
// letter is checked by the drive check).
bool destination_folder_is_safe(const Destination& destination);

// True when `name` is one such component (no backslash), or the folder-only marker.
bool name_is_safe(std::string_view name);

// "C:\dir\" from "C:\dir"; "C:\" from "C:".
std::string source_folder(std::string_view folder_field);

// "C:\dir\a.txt".
std::string source_path(std::string_view folder_field, std::string_view name);

// "C:\" from any folder field.
std::string source_root(std::string_view folder_field);

// "X:\BK\dir\" from "C:\dir"; "X:\BK\" from "C:".
std::string destination_folder(const Destination& destination, std::string_view folder_field);

// "X:\BK\dir\a.txt".
std::string destination_path(const Destination& destination, std::string_view folder_field,
                             std::string_view name);

// True when the folder field names a drive's root folder ("C:"), whose destination folder
// is the destination folder itself.
bool is_root_folder_field(std::string_view folder_field);

}  // namespace bk::engine
