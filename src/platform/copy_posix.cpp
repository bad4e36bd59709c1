// Chunked file copy on the native file system, with progress, cancel and clean-up.
#include "platform/copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/descriptor_posix.h"
#include "platform/drive_map_posix.h"
#include "platform/errno_posix.h"
#include "platform/file_time_posix.h"

namespace bk::platform {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

// Opens `native` for writing from scratch. A read-only copy left by an earlier run is
// made writable first: it is replaced anyway, and it must not block every later update.
// Never through a link: what it names lies elsewhere.
int open_destination(const std::string& native) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
  int fd = open(native.c_str(), flags, 0666);
  if (fd < 0 && errno == EACCES) {
    struct stat st {};
    // A failed stat (a folder that refuses a new file) must not turn the answer into ENOENT.
    const bool exists = stat(native.c_str(), &st) == 0;
    errno = EACCES;
    if (exists && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
      if (chmod(native.c_str(), st.st_mode | S_IWUSR) == 0) {
        fd = open(native.c_str(), flags, 0666);
        if (fd < 0) {
          const int err = errno;
          chmod(native.c_str(), st.st_mode);
          errno = err;
        }
      } else {
        errno = EACCES;
      }
    }
  }
  return fd;
}

// Errors of the in-kernel copy that only say it cannot be done between these two files.
bool cannot_copy_in_kernel(int err) {
  return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF ||
         err == EPERM;
}

// Errors of the in-kernel copy that belong to the file written.
bool is_write_error(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG || err == EROFS;
}

}  // namespace

bool copy_file(const std::string& from, const std::string& to, const CopyProgress& progress,
               bool* cancel, ErrorCode& error) {
  std::string native_from, native_to;
  if (!to_native_path(from, native_from, error)) return false;
  if (!to_native_path(to, native_to, error)) return false;

  FileDescriptor source(open(native_from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!source.valid()) {
    error = error_from_errno(errno, native_from);
    return false;
  }
  struct stat from_stat {};
  if (fstat(source.get(), &from_stat) != 0) {
    error = error_from_errno(errno, native_from);
    return false;
  }
  if (S_ISDIR(from_stat.st_mode)) {
    error = kErrorAccessDenied;
    return false;
  }
  // A new file cannot be the source nor a folder; only a name that is taken is looked at.
  // (An exclusive create never follows a link at the name either.)
  int opened = open(native_to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (opened < 0) {
    struct stat to_stat {};
    if (lstat(native_to.c_str(), &to_stat) == 0) {
      // Nothing is written through a link, to whatever it points at.
      if (S_ISLNK(to_stat.st_mode)) {
        error = kErrorAccessDenied;
        return false;
      }
      // Copying a file onto itself would truncate the only copy.
      if (to_stat.st_dev == from_stat.st_dev && to_stat.st_ino == from_stat.st_ino) {
        error = kErrorSharingViolation;
        return false;
      }
      if (S_ISDIR(to_stat.st_mode)) {
        error = kErrorAccessDenied;
        return false;
      }
    }
    opened = open_destination(native_to);
  }
  FileDescriptor destination(opened);
  if (!destination.valid()) {
    error = error_from_errno(errno, native_to);
    return false;
  }

  const std::uint64_t total = static_cast<std::uint64_t>(from_stat.st_size);
  std::uint64_t written = 0;
  ErrorCode failure = kErrorSuccess;
  auto report = [&]() {
    if (progress) progress(total, written);
    if (cancel != nullptr && *cancel) failure = kErrorRequestAborted;
  };

  report();
  // The kernel copies between the two files itself (no trip of the bytes through this
  // process), a chunk at a time for the progress and the cancel flag; where it cannot
  // (other file systems, older kernels) the bytes go through a buffer.
  bool in_kernel = true;
  while (failure == kErrorSuccess) {
    ssize_t n = -1;
    if (in_kernel) {
      n = copy_file_range(source.get(), nullptr, destination.get(), nullptr, kChunkBytes, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && written == 0 && cannot_copy_in_kernel(errno)) {
        in_kernel = false;
        continue;
      }
      if (n < 0) {
        failure = error_from_errno(errno, is_write_error(errno) ? native_to : native_from);
        break;
      }
      // Some file systems give nothing in the kernel for files whose size they do not
      // know: an empty start is read once more through the buffer.
      if (n == 0 && written == 0) {
        in_kernel = false;
        continue;
      }
    } else {
      // One buffer per thread for all copies: a fresh megabyte per file costs more than
      // copying a small file.
      thread_local std::vector<char> buffer(kChunkBytes);
      n = read_some(source.get(), buffer.data(), buffer.size());
      if (n < 0) {
        failure = error_from_errno(errno, native_from);
        break;
      }
      if (n > 0 && !write_all(destination.get(), buffer.data(), static_cast<std::size_t>(n))) {
        failure = error_from_errno(errno, native_to);
        break;
      }
    }
    if (n == 0) break;
    written += static_cast<std::uint64_t>(n);
    report();
  }

  if (failure == kErrorSuccess) {
    NativeTime times[2] = {{0, UTIME_OMIT}, from_stat.st_mtim};
    if (futimens(destination.get(), times) != 0) failure = error_from_errno(errno, native_to);
  }
  struct stat st {};
  const bool mode_known = failure == kErrorSuccess && fstat(destination.get(), &st) == 0;
  if (!destination.close() && failure == kErrorSuccess) failure = error_from_errno(errno, native_to);
  if (failure == kErrorSuccess) {
    // The read-only bit travels with the copy; the rest of the mode is the creator's.
    if (mode_known) {
      const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
      const mode_t mode = (from_stat.st_mode & S_IWUSR) ? (st.st_mode | S_IWUSR) : (st.st_mode & ~writable);
      if ((mode & 07777) != (st.st_mode & 07777)) chmod(native_to.c_str(), mode & 07777);
    }
    error = kErrorSuccess;
    return true;
  }
  unlink(native_to.c_str());
  error = failure;
  return false;
}

}  // namespace bk::platform
