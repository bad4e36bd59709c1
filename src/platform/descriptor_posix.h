// Small helpers over native file descriptors: an owning descriptor, whole writes.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace bk::platform {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Closes now; false (errno set) when the close reports a failed write.
  bool close();

 private:
  int fd_;
};

// read(2) retried on EINTR.
ssize_t read_some(int fd, void* buffer, std::size_t size);

// Writes all `size` bytes; false with errno set on failure.
bool write_all(int fd, const void* data, std::size_t size);

}  // namespace bk::platform
