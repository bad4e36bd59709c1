// One file copy of a run: progress requests around it, temporary name for a replacement.
#include "engine/copy_step.h"

#include <cstdio>

#include "engine/destination_paths.h"
#include "engine/engine_texts.h"
#include "engine/leftover_copies.h"
#include "platform/copy.h"
#include "platform/last_error.h"
#include "platform/volumes.h"
#include "store/error_report.h"
#include "text/sjis.h"

namespace bk::engine {

namespace {

// True when `name` beside the destination is free, or held a leftover copy of an
// interrupted run that is now removed: not when the source folder holds a file of that
// name (then it is the copy of a real file), nor when the leftover cannot be removed
// (still open by a running program).
bool take_leftover_name(const std::string& beside, const std::string& source_folder,
                        const char* name) {
  const std::string path = beside + name;
  if (!platform::path_exists(path)) return true;
  return !platform::path_exists(source_folder + name) && remove_leftover_copy(path);
}

// A free temporary name beside the destination. Leftover copies met beside it are removed:
// the first one taken and those that follow it directly.
std::string pending_copy_path(const CopyRequest& request) {
  const std::string& destination = request.destination;
  const std::string beside = destination.substr(0, text::last_backslash(destination) + 1);
  const std::string source_folder =
      request.source.substr(0, text::last_backslash(request.source) + 1);
  char name[32];
  std::string chosen;
  for (unsigned n = 1;; ++n) {
    std::snprintf(name, sizeof name, kPendingCopyNameFormat, n);
    std::string path = beside + name;
    const bool was_free = !platform::path_exists(path);
    if (chosen.empty()) {
      if (take_leftover_name(beside, source_folder, name)) chosen = path;
    } else {
      take_leftover_name(beside, source_folder, name);
    }
    if (was_free) return chosen;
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

bool is_disk_full(platform::ErrorCode error) {
  return error == platform::kErrorDiskFull || error == platform::kErrorHandleDiskFull;
}

// True when the source would fit over the old copy in place: the drive's free space now
// (the failed temporary copy is gone) and the old copy's own space together hold it.
bool fits_over_old_copy(const CopyRequest& request, const std::string& root) {
  platform::FileInfo source, old_copy;
  platform::DriveSpace space;
  platform::ErrorCode ignored = 0;
  return platform::file_info(request.source, source, ignored) &&
         platform::file_info(request.destination, old_copy, ignored) &&
         platform::drive_space(root, space, ignored) &&
         source.size <= space.free_bytes + old_copy.size;
}

}  // namespace

bool copy_step(ListWalk& walk, const CopyRequest& request) {
  ProgressProtocol& progress = walk.services.progress;
  progress.request_new_file();

  const std::string& destination = request.destination;
  if (request.destination_is_link ||
      walk.folder_behind_link(destination.substr(0, text::last_backslash(destination) + 1))) {
    walk.report(store::copy_failed_line(
        platform::system_error_text(platform::kErrorAccessDenied), source_root(request.source),
        destination));
    progress.request_counter();
    return false;
  }

  const std::string target =
      request.replaces_existing ? pending_copy_path(request)
                                 : request.destination;
  const platform::CopyProgress callback =
      make_copy_progress(walk.services.pump, progress, walk.run.abort, walk.copy_cancel);
  platform::ErrorCode error = platform::kErrorSuccess;
  bool copied = platform::copy_file(request.source, target, callback, &walk.copy_cancel, error);
  bool in_place = false;
  if (!copied && request.replaces_existing && is_disk_full(error)) {
    // The temporary copy needs the whole new size while the old copy still takes its
    // space, so on a nearly full drive an update would fail forever. The source is intact
    // and the old copy only an older version of it: copy over it in place, when that fits.
    platform::ErrorCode ignored = 0;
    platform::delete_file(target, ignored);
    if (fits_over_old_copy(request, walk.run.current.root())) {
      in_place = true;
      copied = platform::copy_file(request.source, request.destination, callback,
                                   &walk.copy_cancel, error);
    }
  }
  // The copy carries the write time the source had when the copy opened it, so a source
  // changed during the copy shows as changed to the next run.
  if (copied && request.replaces_existing && !in_place &&
      !replace_old_copy(target, request.destination, error)) {
    copied = false;
  }
  if (!copied) {
    if (request.replaces_existing && !in_place) {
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
