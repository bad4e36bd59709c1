// Whole-file rewrites through a file beside the target and a one-step replace.
#include "store/data_file.h"

#include "platform/files.h"
#include "store/file_names.h"

namespace bk::store {

namespace {

bool write_beside_and_replace(const std::string& path, std::string_view content,
                              bool template_copy, platform::ErrorCode& error) {
  const std::string beside = path + kRewriteSuffix;
  if (template_copy) {
    platform::ErrorCode ignored = 0;
    platform::copy_over(kTemplateFile, beside, ignored);  // a missing template is no error
  }
  if (platform::write_file(beside, content, error) &&
      platform::replace_file(beside, path, error)) {
    return true;
  }
  platform::ErrorCode ignored = 0;
  platform::delete_file(beside, ignored);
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
