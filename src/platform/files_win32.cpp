// Files and folders through the Win32 wide functions; every path is converted once by
// wide_names_win32.h (escapes decoded, \\?\ for long paths).
#include "platform/files.h"

#include <windows.h>

#include <algorithm>

#include "platform/path_parts.h"
#include "platform/wide_names_win32.h"
#include "platform/win32_handle_win32.h"

namespace bk::platform {

namespace {

// Runs the file and folder operations on Win32 calls that take wide names. A path is converted
// first, and a failed conversion ends the operation before it touches the disk. Results are
// reported through two small helpers, one that copies the thread's last error into the caller's
// code and one that sets success. Since later calls can overwrite the last error, it is read right
// after the failing call or saved before cleanup. Whole-file writes share one routine, and
// contents move in chunks of the size below.
constexpr DWORD kChunkBytes = 1 << 20;

// The code is read before the caller's local handle objects are destroyed, so closing a handle on
// the way out cannot replace it.
bool fail_last(ErrorCode& error) {
  error = GetLastError();
  return false;
}

bool succeed(ErrorCode& error) {
  error = kErrorSuccess;
  return true;
}

DWORD attributes_of(const std::string& path) {
  std::wstring wide;
  ErrorCode error = 0;
  if (!to_wide_path(path, wide, error)) {
    // A failed conversion is stored as the last error, so it looks to the caller like a failed
    // GetFileAttributesW.
    SetLastError(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  return GetFileAttributesW(wide.c_str());
}

// The disposition picks the mode: CREATE_ALWAYS starts from an empty file, OPEN_ALWAYS keeps the
// old content and appends. Empty content skips the loop, but the file is still created or
// truncated. A failure midway leaves the bytes already written in place.
bool write_whole(const std::string& path, std::string_view content, DWORD access,
                 DWORD disposition, bool flush, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  Win32Handle file(CreateFileW(wide.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return fail_last(error);
  // A newly opened file is positioned at offset 0, so without this move an append would overwrite
  // the beginning.
  if (disposition == OPEN_ALWAYS) SetFilePointer(file.get(), 0, nullptr, FILE_END);
  std::size_t done = 0;
  while (done < content.size()) {
    // The minimum is taken in size_t before the cast, so a length beyond 32 bits is not cut off.
    // Content of 2,500,000 bytes goes out as 1,048,576, 1,048,576 and 402,848.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, kChunkBytes));
    DWORD written = 0;
    if (!WriteFile(file.get(), content.data() + done, want, &written, nullptr)) return fail_last(error);
    // Advances by what was really written, so a short write is continued from the right byte.
    done += written;
  }
  if (flush && !FlushFileBuffers(file.get())) return fail_last(error);
  // Closed by hand because a destructor could not report a failed close to the caller.
  if (!file.close()) return fail_last(error);
  return succeed(error);
}

}  // namespace

bool file_info(const std::string& path, FileInfo& info, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Asks by name without opening the file, and describes a link itself, not its target. On failure
  // info keeps its former values.
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return fail_last(error);
  info.is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.is_link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  info.read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  // Windows hands the size over as two 32-bit halves; a folder is reported as 0.
  info.size = info.is_folder ? 0 : to_u64(data.nFileSizeHigh, data.nFileSizeLow);
  info.write_time = to_file_time(data.ftLastWriteTime);
  return succeed(error);
}

// Any failure to get the attributes, a refused access too, counts as not existing.
bool path_exists(const std::string& path) { return attributes_of(path) != INVALID_FILE_ATTRIBUTES; }

bool folder_exists(const std::string& path) {
  const DWORD attributes = attributes_of(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Our own walk over the components: the system's helper for this splits at every 0x5C
// byte, trail bytes of 表 and ソ included, and leaves stray folders behind.
bool create_folder_path(const std::string& path, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  // Holds the first real failure of the walk; it is reported only if the folder turns out not to
  // exist at the end.
  DWORD last_error = ERROR_SUCCESS;
  for (const std::string& prefix : folder_path_prefixes(path)) {
    std::wstring wide_prefix;
    if (!to_wide_path(prefix, wide_prefix, error)) return false;
    if (!CreateDirectoryW(wide_prefix.c_str(), nullptr)) {
      const DWORD e = GetLastError();
      // An existing name is no reason to stop, as the upper folders of a path are usually there
      // already. It may also be a file, which the final test sorts out.
      if (e != ERROR_ALREADY_EXISTS) {
        last_error = e;
        break;
      }
    }
  }
  // The state on disk decides, not the outcome of the single steps, so a folder that exists by now
  // is a success even after a failed step.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return succeed(error);
  }
  if (last_error != ERROR_SUCCESS) {
    error = last_error;
  } else {
    // Without a failed step, the name is either gone again, which GetLastError explains, or taken
    // by something that is not a folder.
    error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_ALREADY_EXISTS;
  }
  return false;
}

// A read-only file gets its time too: the attribute is lifted for the moment of the
// change and put back after the handle is closed.
bool set_write_time(const std::string& path, FileTime time, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail_last(error);
  const bool lift = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  // Opening a read-only file with GENERIC_WRITE would be refused. The result is not tested here;
  // if the attribute stays, the open below fails and gives the code.
  if (lift) SetFileAttributesW(wide.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  Win32Handle file(CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  const FILETIME ft = to_filetime(time);
  // The two null arguments leave the creation and last-access times as they are.
  const bool ok = file.valid() && SetFileTime(file.get(), nullptr, nullptr, &ft);
  // Taken before the close and the attribute call, which can both change the last error.
  const DWORD e = ok ? ERROR_SUCCESS : GetLastError();
  file.close();
  if (lift) SetFileAttributesW(wide.c_str(), attributes);
  error = e;
  return ok;
}

bool set_read_only(const std::string& path, bool read_only, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail_last(error);
  DWORD wanted = read_only ? (attributes | FILE_ATTRIBUTE_READONLY)
                           : (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // A file whose only attribute is read-only (0x01) comes out as 0 when that is cleared.
  // FILE_ATTRIBUTE_NORMAL is the value Windows defines for a file with no other attributes.
  if (wanted == 0) wanted = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileAttributesW(wide.c_str(), wanted)) return fail_last(error);
  return succeed(error);
}

bool delete_file(const std::string& path, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail_last(error);
  // DeleteFileW refuses a read-only file, so the attribute is lifted first and put back if the
  // deletion still fails.
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    SetFileAttributesW(wide.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  if (!DeleteFileW(wide.c_str())) {
    // Saved first, since restoring the attributes may overwrite the last error.
    const DWORD e = GetLastError();
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(wide.c_str(), attributes);
    error = e;
    return false;
  }
  return succeed(error);
}

bool list_folder(const std::string& path, std::vector<FolderEntry>& entries, ErrorCode& error) {
  entries.clear();
  std::wstring pattern;
  if (!to_wide_path(join_path(path, "*.*"), pattern, error)) return false;
  WIN32_FIND_DATAW data;
  // No short names (the file system would make one for every long name) and a large
  // buffer: fewer trips to the file system per folder.
  Win32Find find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                  nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find.valid()) {
    // Saved before folder_exists, whose own system call can replace it.
    const DWORD e = GetLastError();
    // An empty root folder has not even "." and "..".
    if (e == ERROR_FILE_NOT_FOUND && folder_exists(path)) return succeed(error);
    error = e;
    return false;
  }
  do {
    const std::wstring_view name(data.cFileName);
    // In a do-while loop, continue jumps to the condition, so FindNextFileW still moves on to the
    // next entry.
    if (name == L"." || name == L"..") continue;
    FolderEntry entry;
    entry.name = from_wide(name);
    entry.is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.is_link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    entry.size = entry.is_folder ? 0 : to_u64(data.nFileSizeHigh, data.nFileSizeLow);
    entry.write_time = to_file_time(data.ftLastWriteTime);
    entries.push_back(std::move(entry));
  } while (FindNextFileW(find.get(), &data));
  // FindNextFileW returns false both at the end and on an error; only ERROR_NO_MORE_FILES means
  // the listing is complete.
  const DWORD e = GetLastError();
  if (e != ERROR_NO_MORE_FILES) {
    // Drops what was collected, so a caller cannot take a partial listing for a whole one.
    entries.clear();
    error = e;
    return false;
  }
  return succeed(error);
}

bool copy_over(const std::string& from, const std::string& to, ErrorCode& error) {
  std::wstring wide_from, wide_to;
  if (!to_wide_path(from, wide_from, error) || !to_wide_path(to, wide_to, error)) return false;
  // FALSE for the last argument allows an existing target to be overwritten.
  if (!CopyFileW(wide_from.c_str(), wide_to.c_str(), FALSE)) return fail_last(error);
  // CopyFileW hands the template's attributes on; with these the write that follows would
  // be refused.
  constexpr DWORD kBlocking =
      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD attributes = GetFileAttributesW(wide_to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kBlocking)) {
    const DWORD kept = attributes & ~kBlocking;
    // A copy that had nothing but blocking attributes is left with 0 and gets
    // FILE_ATTRIBUTE_NORMAL instead. The result is ignored: the copy itself has succeeded.
    SetFileAttributesW(wide_to.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  }
  return succeed(error);
}

bool replace_file(const std::string& replacement, const std::string& target, ErrorCode& error) {
  std::wstring wide_from, wide_to;
  if (!to_wide_path(replacement, wide_from, error) || !to_wide_path(target, wide_to, error)) {
    return false;
  }
  // Windows refuses to replace a read-only file; Wine replaces it. Asked first, so both agree.
  const DWORD attributes = GetFileAttributesW(wide_to.c_str());
  // A folder is let through this test, and MoveFileExW then decides about it.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
      !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  // Write-through: the call returns once the rename is on the disk, so after a power cut the
  // target is either the old file or the new one.
  if (!MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // MOVEFILE_COPY_ALLOWED is not among the flags, so a target on another volume fails here
    // instead of being copied piece by piece.
    return fail_last(error);
  }
  return succeed(error);
}

bool rename_path(const std::string& from, const std::string& to, ErrorCode& error) {
  std::wstring wide_from, wide_to;
  if (!to_wide_path(from, wide_from, error) || !to_wide_path(to, wide_to, error)) return false;
  // MoveFileW itself refuses an existing new name, so no separate check is needed that another
  // program could slip past.
  if (!MoveFileW(wide_from.c_str(), wide_to.c_str())) return fail_last(error);
  return succeed(error);
}

bool read_file(const std::string& path, std::string& content, ErrorCode& error) {
  content.clear();
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  // Sharing write access lets the open succeed while another program has the file open for
  // writing, provided that program shares reading.
  Win32Handle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return fail_last(error);
  LARGE_INTEGER size;
  // The size only saves reallocations. The loop reads until ReadFile returns 0 bytes, so a file
  // that grows meanwhile is still read to its end.
  if (GetFileSizeEx(file.get(), &size)) content.reserve(static_cast<std::size_t>(size.QuadPart));
  // The chunk lives on the heap, as 1 MiB is the usual size of a whole thread stack on Windows.
  std::string buffer(kChunkBytes, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.data(), kChunkBytes, &got, nullptr)) {
      // Half-read content is discarded, so failure always comes with an empty string.
      content.clear();
      return fail_last(error);
    }
    if (got == 0) break;
    content.append(buffer.data(), got);
  }
  return succeed(error);
}

bool file_holds(const std::string& path, std::string_view content) {
  std::wstring wide;
  ErrorCode error = 0;
  if (!to_wide_path(path, wide, error)) return false;
  Win32Handle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  // Different sizes settle the answer without reading a byte.
  if (!file.valid() || !GetFileSizeEx(file.get(), &size) ||
      static_cast<std::uint64_t>(size.QuadPart) != content.size()) {
    return false;
  }
  std::string buffer(kChunkBytes, '\0');
  std::size_t done = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.data(), kChunkBytes, &got, nullptr)) return false;
    // A file that shrank after the size test ends early, with done below the content size, and
    // counts as different. An empty file matches empty content here at the first read.
    if (got == 0) return done == content.size();
    // Guards against a file that grew: with 1,500,000 bytes of content and 1,048,576 done, a read
    // of more than 451,424 bytes means a difference.
    if (got > content.size() - done || content.compare(done, got, buffer.data(), got) != 0) {
      return false;
    }
    done += got;
  }
}

bool write_file(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, GENERIC_WRITE, CREATE_ALWAYS, false, error);
}

bool write_file_flushed(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, GENERIC_WRITE, CREATE_ALWAYS, true, error);
}

bool create_new_file(const std::string& path, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(path, wide, error)) return false;
  // CREATE_NEW tests the name and creates the file in one step, and share mode 0 keeps others from
  // opening it until it is closed.
  Win32Handle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return fail_last(error);
  if (!file.close()) return fail_last(error);
  return succeed(error);
}

// OPEN_ALWAYS opens or creates the file, and is also what makes write_whole move to the end first.
bool append_file(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, GENERIC_WRITE, OPEN_ALWAYS, false, error);
}

}  // namespace bk::platform
