// Whole-file rewrites through a new temporary file beside the target and a one-step replace.
#include "store/data_file.h"

#include <cstdio>

#include "platform/files.h"
#include "store/file_names.h"
#include "text/sjis.h"

namespace bk::store {

namespace {

constexpr unsigned kTemporaryNames = 0x10000;  // every four-digit name of the format

// Creates the rewrite's temporary file in the folder of `path`: the first name of the format
// that is free. A name that is taken is passed over; any other failure (no such folder, no
// room) ends the search with its error.
bool create_temporary_beside(const std::string& path, std::string& temporary,
                             platform::ErrorCode& error) {
  const std::size_t slash = text::last_backslash(path);
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  for (unsigned n = 0; n < kTemporaryNames; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, kRewriteTemporaryNameFormat, n);
    temporary = folder + name;
    if (platform::create_new_file(temporary, error)) return true;
    if (!platform::path_exists(temporary)) return false;
  }
  error = platform::kErrorFileExists;
  return false;
}

bool write_beside_and_replace(const std::string& path, std::string_view content,
                              bool template_copy, platform::ErrorCode& error) {
  std::string temporary;
  if (!create_temporary_beside(path, temporary, error)) return false;
  if (template_copy) {
    platform::ErrorCode ignored = 0;
    platform::copy_over(kTemplateFile, temporary, ignored);  // a missing template is no error
  }
  if (platform::write_file_flushed(temporary, content, error) &&
      platform::replace_file(temporary, path, error)) {
    return true;
  }
  platform::ErrorCode ignored = 0;
  platform::delete_file(temporary, ignored);
  return false;
}

}  // namespace

bool rewrite_data_file(const std::string& path, std::string_view content,
                       platform::ErrorCode& error) {
  return write_beside_and_replace(path, content, true, error);
}

bool rewrite_plain_file(const std::string& path, std::string_view content,
                        platform::ErrorCode& error) {
  return write_beside_and_replace(path, content, false, error);
}

}  // namespace bk::store
