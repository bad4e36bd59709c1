// The appending file natively: a descriptor opened with O_APPEND, whole writes.
#include "platform/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor_posix.h"
#include "platform/drive_map_posix.h"
#include "platform/errno_posix.h"

namespace bk::platform {

bool AppendingFile::open(const std::string& path, ErrorCode& error) {
  close();
  std::string native;
  if (!to_native_path(path, native, error)) return false;
  const int fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = error_from_errno(errno, native);
    return false;
  }
  handle_ = fd;
  return true;
}

bool AppendingFile::append(std::string_view content, ErrorCode& error) {
  if (handle_ == kNone) {
    error = kErrorInvalidFunction;
    return false;
  }
  if (!write_all(static_cast<int>(handle_), content.data(), content.size())) {
    error = error_from_errno(errno, std::string());
    return false;
  }
  return true;
}

void AppendingFile::close() {
  if (handle_ == kNone) return;
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

}  // namespace bk::platform
