// Chunked file copy with the Win32 wide functions, with progress, cancel and clean-up.
//
// The system's copy with a progress routine is not used: under Wine it never calls the
// routine and ignores the cancel flag, so the layer reads and writes the chunks itself.
#include "platform/copy.h"

#include <memory>

#include "platform/wide_names_win32.h"
#include "platform/win32_handle_win32.h"

namespace bk::platform {

namespace {

constexpr DWORD kChunkBytes = 1 << 20;
constexpr DWORD kCarriedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// The chunk buffer of the copying thread, made once (not zeroed) and kept for the run.
char* chunk_buffer() {
  thread_local std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
  return buffer.get();
}

HANDLE create_destination(const std::wstring& to, DWORD disposition) {
  return CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Opens the destination from scratch. A name nothing holds yet (a new file, the temporary
// name of an update) is created exclusively, which no link can be in the way of, without a
// look at it first. Otherwise, a read-only (or hidden) copy left by an earlier run
// is cleared first: it is replaced anyway, and it must not block every later update. A
// destination that is a link (junction, symbolic link) is refused, as the native layer
// refuses it: the copy would be written through it to wherever it points.
HANDLE open_destination(const std::wstring& to, bool& created_new) {
  HANDLE created = create_destination(to, CREATE_NEW);
  created_new = created != INVALID_HANDLE_VALUE;
  if (created_new) return created;
  const DWORD existing = GetFileAttributesW(to.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_REPARSE_POINT)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = create_destination(to, CREATE_ALWAYS);
  if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) return handle;
  const DWORD attributes = GetFileAttributesW(to.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
  handle = create_destination(to, CREATE_ALWAYS);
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

  bool created_new = false;
  Win32Handle destination(open_destination(wide_to, created_new));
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
  char* const buffer = chunk_buffer();
  // The source is open without write sharing, so nobody can change its size meanwhile: the
  // copy ends at the size it had, without a read that only finds the end.
  while (failure == ERROR_SUCCESS && written < total) {
    const std::uint64_t left = total - written;
    const DWORD want = left < kChunkBytes ? static_cast<DWORD>(left) : kChunkBytes;
    DWORD got = 0;
    if (!ReadFile(source.get(), buffer, want, &got, nullptr)) {
      failure = GetLastError();
      break;
    }
    if (got == 0) break;
    DWORD done = 0;
    while (done < got) {
      DWORD put = 0;
      if (!WriteFile(destination.get(), buffer + done, got - done, &put, nullptr)) {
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
  // A file CreateFileW made new carries the archive bit and nothing else of these: most
  // sources have just that, and their copies need no further call. A file written over
  // may keep bits of the one before (Wine keeps them), so it always gets the source's.
  const DWORD carried = source_info.dwFileAttributes & kCarriedAttributes;
  if (!created_new || carried != FILE_ATTRIBUTE_ARCHIVE) {
    SetFileAttributesW(wide_to.c_str(), carried != 0 ? carried : FILE_ATTRIBUTE_NORMAL);
  }
  error = kErrorSuccess;
  return true;
}

}  // namespace bk::platform
