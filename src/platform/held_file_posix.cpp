// Held files natively: an exclusive flock on the descriptor, taken at once after the
// creation; the delete takes the same lock without waiting.
#include "platform/held_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/drive_map_posix.h"
#include "platform/errno_posix.h"

namespace bk::platform {

namespace {

// True when `native` still names the file open on `fd` (not removed, not replaced).
bool names_open_file(const std::string& native, int fd) {
  struct stat open_file {}, named {};
  return fstat(fd, &open_file) == 0 && lstat(native.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

}  // namespace

bool HeldFile::create_new(const std::string& path, ErrorCode& error) {
  release();
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  const int fd = open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = error_from_errno(errno, native);
    return false;
  }
  // Another program's delete may have come between the creation and the lock; then the
  // name is no longer this file's.
  int locked;
  do {
    locked = flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 || !names_open_file(native, fd)) {
    close(fd);
    error = kErrorFileExists;
    return false;
  }
  handle_ = fd;
  return true;
}

void HeldFile::release() {
  if (handle_ == kNone) return;
  close(static_cast<int>(handle_));  // closing ends the lock
  handle_ = kNone;
}

UnheldDelete delete_unless_held(const std::string& path, ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return UnheldDelete::kFailed;
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) {
    error = error_from_errno(errno, native);
    return UnheldDelete::kFailed;
  }
  // Not a folder or a link, and, as Windows refuses to delete one, not a read-only file.
  if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) {
    error = kErrorAccessDenied;
    return UnheldDelete::kFailed;
  }
  const int fd = open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = error_from_errno(errno, native);
    return UnheldDelete::kFailed;
  }
  UnheldDelete result = UnheldDelete::kHeld;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = kErrorSharingViolation;
  } else if (!names_open_file(native, fd)) {
    error = kErrorSharingViolation;  // the name went to another file meanwhile
  } else if (unlink(native.c_str()) == 0) {
    result = UnheldDelete::kDeleted;
  } else {
    error = error_from_errno(errno, native);
    result = UnheldDelete::kFailed;
  }
  close(fd);
  return result;
}

}  // namespace bk::platform
