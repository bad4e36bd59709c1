// Held files on Windows: an open handle that lets every other access through (the rewrite's
// own writes, template copy and replace), and a delete that asks for the file to itself.
#include "platform/held_file.h"

#include <windows.h>

#include "platform/wide_path_win32.h"

namespace bk::platform {

namespace {

HANDLE handle_of(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

bool HeldFile::create_new(const std::string& path, ErrorCode& error) {
  release();
  std::wstring wide;
  if (!wide_path_of(path, wide, error)) return false;
  // Reading access is what makes the handle count against an open that wants no sharing;
  // sharing all three lets this program write, copy onto and rename the file meanwhile.
  const HANDLE file =
      CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return true;
}

void HeldFile::release() {
  if (handle_ == kNone) return;
  CloseHandle(handle_of(handle_));
  handle_ = kNone;
}

UnheldDelete delete_unless_held(const std::string& path, ErrorCode& error) {
  std::wstring wide;
  if (!wide_path_of(path, wide, error)) return UnheldDelete::kFailed;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = GetLastError();
    return UnheldDelete::kFailed;
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
    error = kErrorAccessDenied;
    return UnheldDelete::kFailed;
  }
  // No sharing: fails with a sharing violation while any program has the file open, and
  // otherwise deletes it when this handle closes (a read-only file is refused here).
  const HANDLE file = CreateFileW(wide.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return error == kErrorSharingViolation ? UnheldDelete::kHeld : UnheldDelete::kFailed;
  }
  if (!CloseHandle(file)) {
    error = GetLastError();
    return UnheldDelete::kFailed;
  }
  return UnheldDelete::kDeleted;
}

}  // namespace bk::platform
