// Leftover temporary copies: the name test and the removal.
#include "engine/leftover_copies.h"

#include "platform/files.h"

namespace bk::engine {

namespace {

// A name counts only when prefix, digits and suffix fill it completely, so "~$bk12.tmp" matches
// and "~$bk12a.tmp" does not.
constexpr std::string_view kPendingCopyPrefix = "~$bk";
constexpr std::string_view kPendingCopySuffix = ".tmp";

}  // namespace

bool is_pending_copy_name(std::string_view name) {
  // At least one digit must fit between the two: "~$bk.tmp" has 4 + 4 = 8 characters and is
  // refused here. The check also keeps the lengths subtracted below from wrapping around.
  if (name.size() <= kPendingCopyPrefix.size() + kPendingCopySuffix.size()) return false;
  if (name.substr(0, kPendingCopyPrefix.size()) != kPendingCopyPrefix) return false;
  if (name.substr(name.size() - kPendingCopySuffix.size()) != kPendingCopySuffix) return false;
  const std::string_view number = name.substr(
      kPendingCopyPrefix.size(), name.size() - kPendingCopyPrefix.size() - kPendingCopySuffix.size());
  for (char c : number) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool remove_leftover_copy(const std::string& path) {
  platform::ErrorCode ignored = 0;
  return platform::delete_file(path, ignored);
}

}  // namespace bk::engine
