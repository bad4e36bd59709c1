// One file copy of a run: progress requests around it, temporary name for a replacement.
#include "engine/copy_step.h"

#include <cstdio>

#include "engine/destination_paths.h"
#include "engine/engine_texts.h"
#include "platform/copy.h"
#include "platform/last_error.h"
#include "store/error_report.h"
#include "text/sjis.h"

namespace bk::engine {

namespace {

// The longest path the system's ANSI file functions take (260 bytes with the NUL).
constexpr std::size_t kLongestPath = 259;

// A free temporary name beside `destination`; in the destination folder itself when the
// name beside it would make too long a path (a copy near the limit whose own name is shorter
// than the temporary one could otherwise never be updated).
std::string pending_copy_path(const std::string& destination, const Destination& target) {
  const std::size_t slash = text::last_backslash(destination);
  const std::string beside = destination.substr(0, slash + 1);
  const std::string top = target.base() + "\\";
  char name[32];
  for (unsigned n = 1;; ++n) {
    std::snprintf(name, sizeof name, kPendingCopyNameFormat, n);
    std::string path = beside + name;
    if (path.size() > kLongestPath) path = top + name;
    if (!platform::path_exists(path)) return path;
  }
}

// Puts the finished `pending` copy in place of the old copy at `destination`. Windows
// refuses to rename over a read-only file, so the old copy's flag is cleared first (the new
// copy carries the source's own attributes) and put back when the replace still fails.
bool replace_old_copy(const std::string& pending, const std::string& destination,
                      platform::ErrorCode& error) {
  platform::FileInfo old_copy;
  platform::ErrorCode ignored = 0;
  const bool read_only = platform::file_info(destination, old_copy, ignored) && old_copy.read_only;
  if (read_only) platform::set_read_only(destination, false, ignored);
  if (platform::replace_file(pending, destination, error)) return true;
  if (read_only) platform::set_read_only(destination, true, ignored);
  return false;
}

}  // namespace

bool copy_step(ListWalk& walk, const CopyRequest& request) {
  ProgressProtocol& progress = walk.services.progress;
  progress.request_new_file();

  const std::string target =
      request.replaces_existing ? pending_copy_path(request.destination, walk.run.current)
                                 : request.destination;
  const platform::CopyProgress callback =
      make_copy_progress(walk.services.pump, progress, walk.run.abort, walk.copy_cancel);
  platform::ErrorCode error = platform::kErrorSuccess;
  bool copied = platform::copy_file(request.source, target, callback, &walk.copy_cancel, error);
  // The copy carries the write time the source had when the copy opened it, so a source
  // changed during the copy shows as changed to the next run.
  if (copied && request.replaces_existing &&
      !replace_old_copy(target, request.destination, error)) {
    copied = false;
  }
  if (!copied) {
    if (request.replaces_existing) {
      platform::ErrorCode ignored = 0;
      platform::delete_file(target, ignored);
    }
    walk.report(store::copy_failed_line(platform::system_error_text(error),
                                        source_root(request.source), request.destination));
  }
  progress.request_counter();
  return copied;
}

}  // namespace bk::engine
