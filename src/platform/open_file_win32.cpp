// The appending file on Windows: a handle opened with append access only, so every write
// lands at the end, and WriteFile until the whole content is written.
#include "platform/open_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/wide_path_win32.h"

namespace bk::platform {

namespace {

HANDLE handle_of(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

constexpr std::size_t kChunkBytes = 1 << 20;

}  // namespace

bool AppendingFile::open(const std::string& path, ErrorCode& error) {
  close();
  std::wstring wide;
  if (!wide_path_of(path, wide, error)) return false;
  const HANDLE file = CreateFileW(wide.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return true;
}

bool AppendingFile::append(std::string_view content, ErrorCode& error) {
  if (handle_ == kNone) {
    error = kErrorInvalidFunction;
    return false;
  }
  std::size_t done = 0;
  while (done < content.size()) {
    const DWORD want =
        static_cast<DWORD>(std::min<std::size_t>(content.size() - done, kChunkBytes));
    DWORD written = 0;
    if (!WriteFile(handle_of(handle_), content.data() + done, want, &written, nullptr)) {
      error = GetLastError();
      return false;
    }
    done += written;
  }
  return true;
}

void AppendingFile::close() {
  if (handle_ == kNone) return;
  CloseHandle(handle_of(handle_));
  handle_ = kNone;
}

}  // namespace bk::platform
