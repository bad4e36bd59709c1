// Files and folders through the Win32 ANSI functions: CP932 bytes are passed through.
#include "platform/files.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/copy.h"
#include "platform/path_parts.h"
#include "platform/win32_handle_win32.h"

namespace bk::platform {

namespace {

// Wraps the Win32 calls that read, write, copy, list, move and delete files and folders. Functions
// that take an ErrorCode set it on success as well as on failure, mostly through succeed and
// fail_last, and return the matching bool. The writers that take content all go through
// write_whole and differ in the disposition and flush flag they pass. Deleting and time stamping
// lift a read-only attribute first, because Windows would refuse the change, and put it back where
// the file survives. Nothing is remembered between calls.
constexpr DWORD kChunkBytes = 1 << 20;
constexpr FILEOP_FLAGS kDeleteTreeFlags = 0x0614;  // silent, no confirmations, no error UI

// Must run straight after the failing call, before another Win32 call can overwrite the thread's
// last error. In "return fail_last(error)" the code is fetched before local handles are destroyed,
// so closing them cannot disturb it.
bool fail_last(ErrorCode& error) {
  error = GetLastError();
  return false;
}

bool succeed(ErrorCode& error) {
  error = kErrorSuccess;
  return true;
}

// Creates or opens the file as the disposition says and writes all of the content. Empty content
// skips the loop but still creates the file, or empties it under CREATE_ALWAYS. A failure midway
// leaves on disk what was written so far.
bool write_whole(const std::string& path, std::string_view content, DWORD access,
                 DWORD disposition, bool flush, ErrorCode& error) {
  Win32Handle file(CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return fail_last(error);
  // OPEN_ALWAYS keeps existing bytes and starts at offset 0, so without this move an append would
  // overwrite the beginning.
  if (disposition == OPEN_ALWAYS) SetFilePointer(file.get(), 0, nullptr, FILE_END);
  std::size_t done = 0;
  while (done < content.size()) {
    // WriteFile takes a 32-bit count, so the content goes out in pieces: 2,500,000 bytes become
    // two of 1,048,576 and one of 402,848.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, kChunkBytes));
    DWORD written = 0;
    if (!WriteFile(file.get(), content.data() + done, want, &written, nullptr)) return fail_last(error);
    // Advances by what was really written, so a short write continues from the right byte.
    done += written;
  }
  if (flush && !FlushFileBuffers(file.get())) return fail_last(error);
  // Closed by hand rather than left to the destructor, so that a failing close reaches the caller.
  if (!file.close()) return fail_last(error);
  return succeed(error);
}

}  // namespace

bool file_info(const std::string& path, FileInfo& info, ErrorCode& error) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return fail_last(error);
  info.is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  // The two 32-bit halves make one 64-bit size; for a folder the size is reported as 0.
  info.size = info.is_folder ? 0 : to_u64(data.nFileSizeHigh, data.nFileSizeLow);
  info.write_time = to_file_time(data.ftLastWriteTime);
  return succeed(error);
}

// Any failed query counts as absent, whatever its cause; use file_info when the reason matters.
bool path_exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool folder_exists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would pass
  // as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Our own walk over the components: the system's helper for this splits at every 0x5C
// byte, trail bytes of 表 and ソ included, and leaves stray folders behind.
bool create_folder_path(const std::string& path, ErrorCode& error) {
  DWORD last_error = ERROR_SUCCESS;
  for (const std::string& prefix : folder_path_prefixes(path)) {
    if (!CreateDirectoryA(prefix.c_str(), nullptr)) {
      const DWORD e = GetLastError();
      // An existing prefix is normal here: for "E:\a\b" the folder "E:\a" is often there already.
      // Another error ends the walk, as the deeper folders depend on this one.
      if (e != ERROR_ALREADY_EXISTS) {
        last_error = e;
        break;
      }
    }
  }
  // The final state decides, not the single steps: if the full path is a folder now, the call
  // succeeds even when an outer prefix gave an error.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return succeed(error);
  }
  if (last_error != ERROR_SUCCESS) {
    error = last_error;
  } else {
    // No step failed outright, yet there is no folder. If the path has attributes, a file occupies
    // the name, hence ERROR_ALREADY_EXISTS.
    error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_ALREADY_EXISTS;
  }
  return false;
}

// A read-only file gets its time too: the attribute is lifted for the moment of the
// change and put back after the handle is closed.
bool set_write_time(const std::string& path, FileTime time, ErrorCode& error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail_last(error);
  const bool lift = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (lift) SetFileAttributesA(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  Win32Handle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  const FILETIME ft = to_filetime(time);
  // The null arguments leave the creation and access times as they are.
  const bool ok = file.valid() && SetFileTime(file.get(), nullptr, nullptr, &ft);
  // Saved now because closing the handle and restoring the attributes may change the last error.
  const DWORD e = ok ? ERROR_SUCCESS : GetLastError();
  file.close();
  if (lift) SetFileAttributesA(path.c_str(), attributes);
  error = e;
  return ok;
}

bool set_read_only(const std::string& path, bool read_only, ErrorCode& error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail_last(error);
  DWORD wanted = read_only ? (attributes | FILE_ATTRIBUTE_READONLY)
                           : (attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // A file whose sole attribute was read-only ends up with 0 after the mask; FILE_ATTRIBUTE_NORMAL
  // is the explicit value for no attributes.
  if (wanted == 0) wanted = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileAttributesA(path.c_str(), wanted)) return fail_last(error);
  return succeed(error);
}

bool delete_file(const std::string& path, ErrorCode& error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail_last(error);
  // DeleteFileA refuses read-only files, so the attribute is lifted first. If the deletion still
  // fails, the old attributes return, after the error code has been saved.
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    SetFileAttributesA(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  if (!DeleteFileA(path.c_str())) {
    const DWORD e = GetLastError();
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path.c_str(), attributes);
    error = e;
    return false;
  }
  return succeed(error);
}

bool delete_tree(const std::string& path, ErrorCode& error) {
  // Never a whole drive, the current directory or a parent reached through "..": only the
  // named folder goes.
  if (!names_deletable_tree(path)) {
    error = kErrorInvalidParameter;
    return false;
  }
  // A missing path is reported here with the system's own code, before the shell is involved.
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return fail_last(error);
  std::string from = path;
  from.push_back('\0');  // the list of sources ends with a second NUL
  SHFILEOPSTRUCTA op = {};
  op.hwnd = nullptr;
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.pTo = nullptr;
  op.fFlags = kDeleteTreeFlags;
  op.lpszProgressTitle = nullptr;
  const int rc = SHFileOperationA(&op);
  // The shell reports failure through its return value, not GetLastError. It can also return 0
  // with part of the work aborted, which counts as failure too.
  if (rc != 0 || op.fAnyOperationsAborted) {
    error = rc != 0 ? static_cast<ErrorCode>(rc) : kErrorRequestAborted;
    return false;
  }
  return succeed(error);
}

// Fills entries with the direct children only, in the order the system delivers them. On failure
// the list is left empty, never partial.
bool list_folder(const std::string& path, std::vector<FolderEntry>& entries, ErrorCode& error) {
  entries.clear();
  WIN32_FIND_DATAA data;
  Win32Find find(FindFirstFileA(join_path(path, "*.*").c_str(), &data));
  if (!find.valid()) {
    const DWORD e = GetLastError();
    // An empty root folder has not even "." and "..".
    if (e == ERROR_FILE_NOT_FOUND && folder_exists(path)) return succeed(error);
    error = e;
    return false;
  }
  do {
    const std::string name = data.cFileName;
    // In a do-while loop, continue jumps to the condition, so FindNextFileA still moves on to the
    // next entry.
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    entry.name = name;
    entry.is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.size = entry.is_folder ? 0 : to_u64(data.nFileSizeHigh, data.nFileSizeLow);
    entry.write_time = to_file_time(data.ftLastWriteTime);
    entries.push_back(std::move(entry));
  } while (FindNextFileA(find.get(), &data));
  // FindNextFileA returns false both at the end and on an error; only ERROR_NO_MORE_FILES means
  // the listing is complete.
  const DWORD e = GetLastError();
  if (e != ERROR_NO_MORE_FILES) {
    entries.clear();
    error = e;
    return false;
  }
  return succeed(error);
}

bool copy_over(const std::string& from, const std::string& to, ErrorCode& error) {
  // FALSE lets the copy overwrite an existing target.
  if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) return fail_last(error);
  // CopyFileA hands the template's attributes on; with these the write that follows would
  // be refused.
  constexpr DWORD kBlocking =
      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD attributes = GetFileAttributesA(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kBlocking)) {
    // Read-only plus archive (0x21) leaves archive (0x20); read-only alone leaves 0 and becomes
    // FILE_ATTRIBUTE_NORMAL.
    const DWORD kept = attributes & ~kBlocking;
    SetFileAttributesA(to.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  }
  return succeed(error);
}

bool replace_file(const std::string& replacement, const std::string& target, ErrorCode& error) {
  // Windows refuses to replace a read-only file; Wine replaces it. Asked first, so both agree.
  const DWORD attributes = GetFileAttributesA(target.c_str());
  // A missing target passes this check, and the replacement is then simply moved into place.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
      !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  // Write-through: the call returns once the rename is on the disk, so after a power cut the
  // target is either the old file or the new one.
  if (!MoveFileExA(replacement.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return fail_last(error);
  }
  return succeed(error);
}

// Unlike replace_file, this fails when another file already has the target name.
bool rename_path(const std::string& from, const std::string& to, ErrorCode& error) {
  if (!MoveFileA(from.c_str(), to.c_str())) return fail_last(error);
  return succeed(error);
}

bool read_file(const std::string& path, std::string& content, ErrorCode& error) {
  content.clear();
  // Sharing for writing lets the file be read while another handle has it open for writing.
  Win32Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return fail_last(error);
  LARGE_INTEGER size;
  // The size only saves reallocations. The loop reads until ReadFile delivers 0 bytes, so a failed
  // query or a file that grows meanwhile does no harm.
  if (GetFileSizeEx(file.get(), &size)) content.reserve(static_cast<std::size_t>(size.QuadPart));
  std::string buffer(kChunkBytes, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.data(), kChunkBytes, &got, nullptr)) {
      content.clear();
      return fail_last(error);
    }
    if (got == 0) break;
    content.append(buffer.data(), got);
  }
  return succeed(error);
}

bool write_file(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, GENERIC_WRITE, CREATE_ALWAYS, false, error);
}

bool write_file_flushed(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, GENERIC_WRITE, CREATE_ALWAYS, true, error);
}

// CREATE_NEW tests and creates in one step, so of two callers racing for a name only one succeeds;
// the other gets an error.
bool create_new_file(const std::string& path, ErrorCode& error) {
  Win32Handle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return fail_last(error);
  if (!file.close()) return fail_last(error);
  return succeed(error);
}

// OPEN_ALWAYS creates a missing file, and it is also the value that makes write_whole seek to the
// end.
bool append_file(const std::string& path, std::string_view content, ErrorCode& error) {
  return write_whole(path, content, GENERIC_WRITE, OPEN_ALWAYS, false, error);
}

}  // namespace bk::platform
