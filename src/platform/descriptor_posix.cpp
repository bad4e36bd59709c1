// Native file descriptor helpers.
#include "platform/descriptor_posix.h"

#include <unistd.h>

#include <cerrno>

namespace bk::platform {

// Owns a descriptor until close or destruction, and moves bytes through it, repeating calls that a
// signal interrupted.
FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::close() {
  const int fd = fd_;
  // Cleared before the close, so the destructor cannot close the same number again, even when this
  // close fails.
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

ssize_t read_some(int fd, void* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool write_all(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write, 4 of 10 bytes say, the loop goes on with the remaining 6.
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace bk::platform
