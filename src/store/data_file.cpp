// Whole-file rewrites through a new temporary file beside the target and a one-step replace.
#include "store/data_file.h"

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "platform/held_file.h"
#include "store/file_names.h"
#include "text/sjis.h"

namespace bk::store {

namespace {

constexpr unsigned kTemporaryNames = 0x10000;  // every four-digit name of the format
constexpr std::size_t kTemporaryNameLength = 7;  // "~bk" and four digits

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

std::string folder_of(const std::string& path) {
  const std::size_t slash = text::last_backslash(path);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates and holds the rewrite's temporary file in the folder of `path`: the first name of
// the format that is free. A name that is taken is passed over; any other failure (no such
// folder, no room) ends the search with its error.
bool create_temporary_beside(const std::string& path, platform::HeldFile& held,
                             std::string& temporary, platform::ErrorCode& error) {
  const std::string folder = folder_of(path);
  for (unsigned n = 0; n < kTemporaryNames; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, kRewriteTemporaryNameFormat, n);
    temporary = folder + name;
    if (held.create_new(temporary, error)) return true;
    // Taken, or taken away by another program's clearing before it was held.
    if (error != platform::kErrorFileExists && !platform::path_exists(temporary)) return false;
  }
  error = platform::kErrorFileExists;
  return false;
}

bool write_beside_and_replace(const std::string& path, std::string_view content,
                              bool template_copy, platform::ErrorCode& error) {
  remove_stale_temporaries(folder_of(path));
  platform::HeldFile held;
  std::string temporary;
  if (!create_temporary_beside(path, held, temporary, error)) return false;
  if (template_copy) {
    platform::ErrorCode ignored = 0;
    platform::copy_over(kTemplateFile, temporary, ignored);  // a missing template is no error
  }
  if (platform::write_file_flushed(temporary, content, error) &&
      platform::replace_file(temporary, path, error)) {
    return true;
  }
  held.release();
  platform::ErrorCode ignored = 0;
  platform::delete_file(temporary, ignored);
  return false;
}

}  // namespace

bool is_rewrite_temporary_name(std::string_view name) {
  if (name.size() != kTemporaryNameLength || name.substr(0, 3) != "~bk") return false;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (!is_hex_digit(name[i])) return false;
  }
  return true;
}

int remove_stale_temporaries(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  platform::ErrorCode error = 0;
  const std::string listed = folder.empty() ? std::string(".") : folder;
  if (!platform::list_folder(listed, entries, error)) return 0;
  std::string prefix = folder;
  if (!prefix.empty() && !text::ends_with_backslash(prefix)) prefix += '\\';
  int removed = 0;
  for (const platform::FolderEntry& entry : entries) {
    if (entry.is_folder || entry.is_link || !is_rewrite_temporary_name(entry.name)) continue;
    if (platform::delete_unless_held(prefix + entry.name, error) ==
        platform::UnheldDelete::kDeleted) {
      ++removed;
    }
  }
  return removed;
}

bool rewrite_data_file(const std::string& path, std::string_view content,
                       platform::ErrorCode& error) {
  return write_beside_and_replace(path, content, true, error);
}

bool rewrite_plain_file(const std::string& path, std::string_view content,
                        platform::ErrorCode& error) {
  return write_beside_and_replace(path, content, false, error);
}

}  // namespace bk::store
