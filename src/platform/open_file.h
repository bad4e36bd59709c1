// A file kept open for appending while a series of lines is written to it.
//
// Each append goes to the operating system at once (no buffer in the program), so a line
// written is in the file even when the program crashes right after, and nothing has to be
// flushed before a message is shown or another program reads the file. Other programs may
// read, write, rename or delete the file while it is open (as with a file opened for each
// write); lines appended after a delete or rename go to the file the handle has open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error_codes.h"

namespace bk::platform {

class AppendingFile {
 public:
  AppendingFile() = default;
  ~AppendingFile() { close(); }
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;
  AppendingFile(AppendingFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  AppendingFile& operator=(AppendingFile&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = other.handle_;
      other.handle_ = kNone;
    }
    return *this;
  }

  // Opens `path` for appending, creating it when missing. False with `error` set.
  bool open(const std::string& path, ErrorCode& error);

  // Writes `content` at the end of the file, whole. False with `error` set when the file is
  // not open or the write failed (a part may then have been written).
  bool append(std::string_view content, ErrorCode& error);

  // Closes the file; safe to repeat.
  void close();

  bool is_open() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;
};

}  // namespace bk::platform
