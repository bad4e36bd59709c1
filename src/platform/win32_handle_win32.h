// Thin Win32 helpers for the platform layer: an owning handle and file-time conversion.
#pragma once

#include <windows.h>

#include "platform/files.h"

namespace bk::platform {

// Closes the handle it owns at the end of its scope.
class Win32Handle {
 public:
  explicit Win32Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Win32Handle() { close(); }
  Win32Handle(const Win32Handle&) = delete;
  Win32Handle& operator=(const Win32Handle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  // Closes now; false when the system reports a failure (GetLastError has it).
  bool close() {
    const bool ok = !valid() || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

// Closes a FindFirstFileW search at the end of its scope.
class Win32Find {
 public:
  explicit Win32Find(HANDLE handle) : handle_(handle) {}
  ~Win32Find() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  Win32Find(const Win32Find&) = delete;
  Win32Find& operator=(const Win32Find&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

inline FileTime to_file_time(const FILETIME& ft) {
  return (static_cast<FileTime>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

inline FILETIME to_filetime(FileTime time) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(time & 0xFFFFFFFFu);
  ft.dwHighDateTime = static_cast<DWORD>(time >> 32);
  return ft;
}

inline std::uint64_t to_u64(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace bk::platform
