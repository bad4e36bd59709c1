// Files and folders on the native file system, through the drive map.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/code_page_posix.h"
#include "platform/copy.h"
#include "platform/drive_map_posix.h"
#include "platform/errno_posix.h"
#include "platform/file_time_posix.h"
#include "platform/path_parts.h"
#include "platform/descriptor_posix.h"

namespace bk::platform {

namespace {

bool fail_errno(ErrorCode& error, const std::string& native) {
  error = error_from_errno(errno, native);
  return false;
}

bool fail(ErrorCode& error, ErrorCode code) {
  error = code;
  return false;
}

// The code of a failed rename: errno names no path, so a missing source answers for the
// source and anything else (a missing target folder too) for the target.
bool fail_rename(ErrorCode& error, const std::string& native_from, const std::string& native_to) {
  const int err = errno;
  struct stat st {};
  if (lstat(native_from.c_str(), &st) != 0) return fail_errno(error, native_from);
  errno = err;
  return fail_errno(error, native_to);
}

// Deletes what `native` names, folders with their content, without following links.
bool remove_native_tree(const std::string& native, ErrorCode& error) {
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return fail_errno(error, native);
  if (!S_ISDIR(st.st_mode)) {
    return unlink(native.c_str()) == 0 || fail_errno(error, native);
  }
  DIR* dir = opendir(native.c_str());
  if (dir == nullptr) return fail_errno(error, native);
  bool ok = true;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!remove_native_tree(native + "/" + name, error)) ok = false;
  }
  closedir(dir);
  if (!ok) return false;
  return rmdir(native.c_str()) == 0 || fail_errno(error, native);
}

// A link's attributes as the system lists a link: a link to a folder is a folder, a link
// to a file has that file's size and time, a link to nothing stays a link of its own
// (`st` holds the link's lstat answer on entry).
void take_link_attributes(const char* name, int folder_fd, struct stat& st) {
  struct stat target {};
  if (fstatat(folder_fd, name, &target, 0) == 0) st = target;
}

// Flushes the folder entry of `native` to the disk, so that a rename is durable and not only
// in the cache. The rename has happened either way: a folder that cannot be flushed (some file
// systems refuse it) changes nothing of the result.
void flush_folder_of(const std::string& native) {
  const std::size_t slash = native.rfind('/');
  std::string folder = ".";
  if (slash != std::string::npos) folder = slash == 0 ? "/" : native.substr(0, slash);
  FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) fsync(fd.get());
}

}  // namespace

bool file_info(const std::string& path, FileInfo& info, ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return fail_errno(error, native);
  info.is_link = S_ISLNK(st.st_mode);
  if (info.is_link) take_link_attributes(native.c_str(), AT_FDCWD, st);
  info.is_folder = S_ISDIR(st.st_mode);
  info.read_only = !info.is_link && (st.st_mode & S_IWUSR) == 0;
  info.size = info.is_folder || S_ISLNK(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  info.write_time = file_time_from_native(st.st_mtim);
  error = kErrorSuccess;
  return true;
}

bool path_exists(const std::string& path) {
  FileInfo info;
  ErrorCode error = 0;
  return file_info(path, info, error);
}

bool folder_exists(const std::string& path) {
  FileInfo info;
  ErrorCode error = 0;
  return file_info(path, info, error) && info.is_folder;
}

bool create_folder_path(const std::string& path, ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  ErrorCode last_error = kErrorSuccess;
  for (const std::string& prefix : folder_path_prefixes(path)) {
    if (!to_native_path(prefix, native, error)) return false;
    if (mkdir(native.c_str(), 0777) != 0 && errno != EEXIST) {
      last_error = error_from_errno(errno, native);
      break;
    }
  }
  FileInfo info;
  if (file_info(path, info, error) && info.is_folder) return true;
  if (last_error != kErrorSuccess) return fail(error, last_error);
  if (error == kErrorSuccess) error = kErrorAlreadyExists;
  return false;
}

bool set_write_time(const std::string& path, FileTime time, ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  NativeTime times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = native_time_from_file_time(time);
  if (utimensat(AT_FDCWD, native.c_str(), times, 0) != 0) return fail_errno(error, native);
  error = kErrorSuccess;
  return true;
}

bool set_read_only(const std::string& path, bool read_only, ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return fail_errno(error, native);
  // A link has no read-only bit of its own, and the mode of what it names is not ours.
  if (S_ISLNK(st.st_mode)) return fail(error, kErrorAccessDenied);
  const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
  const mode_t mode = read_only ? (st.st_mode & ~writable) : (st.st_mode | S_IWUSR);
  if (chmod(native.c_str(), mode & 07777) != 0) return fail_errno(error, native);
  error = kErrorSuccess;
  return true;
}

bool delete_file(const std::string& path, ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  if (unlink(native.c_str()) != 0) return fail_errno(error, native);
  error = kErrorSuccess;
  return true;
}

bool delete_tree(const std::string& path, ErrorCode& error) {
  // Never a whole drive, the current directory or a parent reached through "..": only the
  // named folder goes.
  if (!names_deletable_tree(path)) {
    return fail(error, kErrorInvalidParameter);
  }
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  if (!remove_native_tree(native, error)) return false;
  error = kErrorSuccess;
  return true;
}

bool list_folder(const std::string& path, std::vector<FolderEntry>& entries, ErrorCode& error) {
  entries.clear();
  std::string native;
  // The search pattern "folder\*.*" is what must fit into the path limit.
  if (!path_fits_limit(join_path(path, "*.*"))) return fail(error, kErrorFilenameTooLong);
  if (!to_native_path(path, native, error)) return false;
  DIR* dir = opendir(native.c_str());
  if (dir == nullptr) {
    if (errno == ENOTDIR) return fail(error, kErrorDirectoryInvalid);
    // The folder is a part of the search path "folder\*.*": Windows says path not found.
    if (errno == ENOENT) return fail(error, kErrorPathNotFound);
    return fail_errno(error, native);
  }
  while (dirent* item = readdir(dir)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    entry.name = utf8_to_cp932(name);
    struct stat st {};
    // Relative to the open folder: no walk of the whole path for every entry. The link
    // bit comes with the name; only a link (or a name of unknown kind) costs a second call.
    const bool maybe_link = item->d_type == DT_LNK || item->d_type == DT_UNKNOWN;
    const int flags = maybe_link ? AT_SYMLINK_NOFOLLOW : 0;
    if (fstatat(dirfd(dir), item->d_name, &st, flags) == 0) {
      entry.is_link = S_ISLNK(st.st_mode);
      if (entry.is_link) take_link_attributes(item->d_name, dirfd(dir), st);
      entry.is_folder = S_ISDIR(st.st_mode);
      entry.size = entry.is_folder || S_ISLNK(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
      entry.write_time = file_time_from_native(st.st_mtim);
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  error = kErrorSuccess;
  return true;
}

bool copy_over(const std::string& from, const std::string& to, ErrorCode& error) {
  if (!copy_file(from, to, CopyProgress(), nullptr, error)) return false;
  // The copy carried the template's read-only bit; the write that follows needs it gone.
  ErrorCode ignored = 0;
  set_read_only(to, false, ignored);
  error = kErrorSuccess;
  return true;
}

bool replace_file(const std::string& replacement, const std::string& target, ErrorCode& error) {
  std::string native_from, native_to;
  if (!to_native_path(replacement, native_from, error)) return false;
  if (!to_native_path(target, native_to, error)) return false;
  // Windows refuses to replace a read-only file; a rename here would not ask.
  struct stat st {};
  if (stat(native_to.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
    return fail(error, kErrorAccessDenied);
  }
  if (rename(native_from.c_str(), native_to.c_str()) != 0) {
    return fail_rename(error, native_from, native_to);
  }
  flush_folder_of(native_to);
  error = kErrorSuccess;
  return true;
}

bool rename_path(const std::string& from, const std::string& to, ErrorCode& error) {
  std::string native_from, native_to;
  if (!to_native_path(from, native_from, error)) return false;
  if (!to_native_path(to, native_to, error)) return false;
  if (renameat2(AT_FDCWD, native_from.c_str(), AT_FDCWD, native_to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL) return fail_rename(error, native_from, native_to);
    // File systems without the no-replace rename: check first, then rename.
    struct stat st {};
    if (lstat(native_to.c_str(), &st) == 0) return fail(error, kErrorAlreadyExists);
    if (rename(native_from.c_str(), native_to.c_str()) != 0) {
      return fail_rename(error, native_from, native_to);
    }
  }
  error = kErrorSuccess;
  return true;
}

bool read_file(const std::string& path, std::string& content, ErrorCode& error) {
  content.clear();
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  FileDescriptor fd(open(native.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return fail_errno(error, native);
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return fail_errno(error, native);
  if (S_ISDIR(st.st_mode)) return fail(error, kErrorAccessDenied);
  content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = read_some(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      content.clear();
      return fail_errno(error, native);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  error = kErrorSuccess;
  return true;
}

bool file_holds(const std::string& path, std::string_view content) {
  std::string native;
  ErrorCode error = 0;
  if (!to_native_path(path, native, error)) return false;
  FileDescriptor fd(open(native.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) != content.size()) {
    return false;
  }
  char buffer[65536];
  std::size_t done = 0;
  for (;;) {
    const ssize_t n = read_some(fd.get(), buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return done == content.size();
    const std::size_t got = static_cast<std::size_t>(n);
    if (got > content.size() - done || content.compare(done, got, buffer, got) != 0) {
      return false;
    }
    done += got;
  }
}

namespace {

bool write_whole(const std::string& path, std::string_view content, int flags, bool flush,
                 ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  FileDescriptor fd(open(native.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666));
  if (!fd.valid()) {
    const int err = errno;  // the folder test below must not change the answer
    struct stat st {};
    if (err == EISDIR || (stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
      return fail(error, kErrorAccessDenied);
    }
    error = error_from_errno(err, native);
    return false;
  }
  if (!write_all(fd.get(), content.data(), content.size())) return fail_errno(error, native);
  if (flush && fsync(fd.get()) != 0) return fail_errno(error, native);
  if (!fd.close()) return fail_errno(error, native);
  error = kErrorSuccess;
  return true;
}

}  // namespace

bool write_file(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, O_TRUNC, false, error);
}

bool write_file_flushed(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, O_TRUNC, true, error);
}

bool create_new_file(const std::string& path, ErrorCode& error) {
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  FileDescriptor fd(open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) {
    if (errno == EEXIST) return fail(error, kErrorFileExists);
    return fail_errno(error, native);
  }
  if (!fd.close()) return fail_errno(error, native);
  error = kErrorSuccess;
  return true;
}

bool append_file(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, O_APPEND, false, error);
}

}  // namespace bk::platform
