// Copying and deleting the list files of linked and renamed destinations.
#include "store/link_files.h"

#include "platform/files.h"
#include "store/data_file.h"
#include "store/destination_table.h"
#include "store/list_files.h"
#include "store/text_lines.h"

namespace bk::store {

namespace {

// The loops below walk this string up to its terminating zero, so types are handled in ascending
// order and the failure kept for a destination is that of its lowest failing digit.
constexpr char kTypes[] = "12345";

// Keeps the first failure, so that the caller learns what went wrong first.
void note(bool ok, platform::ErrorCode step_error, bool& all_ok, platform::ErrorCode& error) {
  // Once all_ok is false, later failures return here as well, which keeps their codes from
  // replacing the first one.
  if (ok || !all_ok) return;
  all_ok = false;
  error = step_error;
}

bool copy_list_file(const std::string& from, const std::string& to,
                    platform::ErrorCode& error) {
  // The source is read completely before anything is written, so a failed read returns with the
  // target file untouched.
  std::string content;
  if (!platform::read_file(from, content, error)) return false;
  cut_cr_before_lf(content);  // the copy is written with LF line ends, as every list is
  return rewrite_data_file(to, content, error);
}

bool delete_if_present(const std::string& path, platform::ErrorCode& error) {
  // Absence is tested first, so a file that is not there counts as success and leaves error alone.
  if (!platform::path_exists(path)) return true;
  return platform::delete_file(path, error);
}

}  // namespace

std::string destination_list_file(std::string_view destination, char type) {
  // Must come before front(), which is undefined on an empty view.
  if (destination.empty()) return {};
  return list_file_name(destination.front(), destination_folder(destination), type);
}

bool propagate_links(const std::vector<std::string>& links, platform::ErrorCode& error) {
  bool all_ok = true;
  // Records see the files that earlier records have just written. With A > B before B > C, C
  // receives A's lists; in the opposite order C receives the lists B had before this run.
  for (const std::string& record : links) {
    std::string source, target;
    if (!split_link_record(record, source, target) || source.empty() || target.empty()) {
      continue;
    }
    for (const char* type = kTypes; *type; ++type) {
      const std::string from = destination_list_file(source, *type);
      const std::string to = destination_list_file(target, *type);
      platform::ErrorCode step_error = 0;
      // The choice rests on existence, not on a successful read: a source that exists but cannot
      // be read takes the copy branch and fails there, so the target's list is not deleted on a
      // read error.
      const bool ok = platform::path_exists(from) ? copy_list_file(from, to, step_error)
                                                  : delete_if_present(to, step_error);
      note(ok, step_error, all_ok, error);
    }
  }
  return all_ok;
}

bool copy_destination_lists(std::string_view from, std::string_view to,
                            platform::ErrorCode& error) {
  bool all_ok = true;
  for (const char* type = kTypes; *type; ++type) {
    const std::string source = destination_list_file(from, *type);
    // Unlike in propagate_links, a type without a source file is passed over and the target's file
    // is not deleted.
    if (!platform::path_exists(source)) continue;
    platform::ErrorCode step_error = 0;
    note(copy_list_file(source, destination_list_file(to, *type), step_error), step_error,
         all_ok, error);
  }
  return all_ok;
}

bool delete_destination_lists(std::string_view destination, platform::ErrorCode& error) {
  bool all_ok = true;
  for (const char* type = kTypes; *type; ++type) {
    platform::ErrorCode step_error = 0;
    note(delete_if_present(destination_list_file(destination, *type), step_error), step_error,
         all_ok, error);
  }
  return all_ok;
}

}  // namespace bk::store
