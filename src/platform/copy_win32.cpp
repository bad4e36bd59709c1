// Chunked file copy with the Win32 wide functions, with progress, cancel and clean-up.
//
// The system's copy with a progress routine is not used: under Wine it never calls the
// routine and ignores the cancel flag, so the layer reads and writes the chunks itself.
#include "platform/copy.h"

#include <vector>

#include "platform/wide_names_win32.h"
#include "platform/win32_handle_win32.h"

namespace bk::platform {

namespace {

constexpr DWORD kChunkBytes = 1 << 20;
constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

HANDLE create_destination(const std::wstring& to) {
  return CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Opens the destination from scratch. A read-only (or hidden) copy left by an earlier run
// is cleared first: it is replaced anyway, and it must not block every later update. A
// destination that is a link (junction, symbolic link) is refused, as the native layer
// refuses it: the copy would be written through it to wherever it points.
HANDLE open_destination(const std::wstring& to) {
  const DWORD existing = GetFileAttributesW(to.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_REPARSE_POINT)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = create_destination(to);
  if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) return handle;
  const DWORD attributes = GetFileAttributesW(to.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
  handle = create_destination(to);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    SetFileAttributesW(to.c_str(), attributes);
    SetLastError(error);
  }
  return handle;
}

}  // namespace

bool copy_file(const std::string& from, const std::string& to, const CopyProgress& progress,
               bool* cancel, ErrorCode& error) {
  std::wstring wide_from, wide_to;
  if (!to_wide_path(from, wide_from, error) || !to_wide_path(to, wide_to, error)) return false;
  // Sharing read only: opening the same file as destination then fails instead of
  // truncating the only copy.
  Win32Handle source(CreateFileW(wide_from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!source.valid()) {
    error = GetLastError();
    return false;
  }
  BY_HANDLE_FILE_INFORMATION source_info;
  if (!GetFileInformationByHandle(source.get(), &source_info)) {
    error = GetLastError();
    return false;
  }
  if (source_info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }

  Win32Handle destination(open_destination(wide_to));
  if (!destination.valid()) {
    error = GetLastError();
    return false;
  }

  const std::uint64_t total = to_u64(source_info.nFileSizeHigh, source_info.nFileSizeLow);
  std::uint64_t written = 0;
  DWORD failure = ERROR_SUCCESS;
  auto report = [&]() {
    if (progress) progress(total, written);
    if (cancel != nullptr && *cancel) failure = ERROR_REQUEST_ABORTED;
  };

  report();
  std::vector<char> buffer(kChunkBytes);
  while (failure == ERROR_SUCCESS) {
    DWORD got = 0;
    if (!ReadFile(source.get(), buffer.data(), kChunkBytes, &got, nullptr)) {
      failure = GetLastError();
      break;
    }
    if (got == 0) break;
    DWORD done = 0;
    while (done < got) {
      DWORD put = 0;
      if (!WriteFile(destination.get(), buffer.data() + done, got - done, &put, nullptr)) {
        failure = GetLastError();
        break;
      }
      done += put;
    }
    if (failure != ERROR_SUCCESS) break;
    written += got;
    report();
  }

  if (failure == ERROR_SUCCESS &&
      !SetFileTime(destination.get(), nullptr, nullptr, &source_info.ftLastWriteTime)) {
    failure = GetLastError();
  }
  if (!destination.close() && failure == ERROR_SUCCESS) failure = GetLastError();
  if (failure != ERROR_SUCCESS) {
    DeleteFileW(wide_to.c_str());
    error = failure;
    return false;
  }
  const DWORD carried = source_info.dwFileAttributes & kCarriedAttributes;
  SetFileAttributesW(wide_to.c_str(), carried != 0 ? carried : FILE_ATTRIBUTE_NORMAL);
  error = kErrorSuccess;
  return true;
}

}  // namespace bk::platform
