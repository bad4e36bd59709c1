// Deleting a folder tree for good with a walk of our own over the wide functions.
//
// The shell's tree delete goes through the ANSI names (a name without a CP932 form is not
// reached) and enters junctions and symbolic links, deleting what they point to. This walk
// removes a reparse point as the link it is and never looks inside it, lifts read-only
// attributes, and stops at the first error, leaving the rest of the tree as it is.
#include "platform/files.h"

#include <windows.h>

#include "platform/path_parts.h"
#include "platform/wide_names_win32.h"
#include "platform/win32_handle_win32.h"

namespace bk::platform {

namespace {

// Under Wine a symbolic link to a folder cannot be removed through the Win32 calls: they
// act on the folder it points to (RemoveDirectoryW removes that folder when it is empty).
// There a folder link is left where it is and the delete of its tree stops.
bool folder_links_removable() {
  static const bool wine =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return !wine;
}

void lift_read_only(const std::wstring& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    const DWORD rest = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(path.c_str(), rest != 0 ? rest : FILE_ATTRIBUTE_NORMAL);
  }
}

// Removes one entry that is not walked into: a file, or a link (a folder link with the
// folder call, which removes the link and not its target's content).
bool remove_entry(const std::wstring& path, DWORD attributes, ErrorCode& error) {
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (folder && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !folder_links_removable()) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  lift_read_only(path, attributes);
  if (folder ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str())) return true;
  error = GetLastError();
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), attributes);
  return false;
}

// `folder` is in the \\?\ form, so no path below it is too long for the calls.
bool delete_folder(const std::wstring& folder, DWORD attributes, ErrorCode& error) {
  {
    WIN32_FIND_DATAW data;
    Win32Find find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find.valid()) {
      error = GetLastError();
      if (error != ERROR_FILE_NOT_FOUND) return false;
    } else {
      do {
        const std::wstring_view name(data.cFileName);
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + std::wstring(name);
        const DWORD entry = data.dwFileAttributes;
        const bool walk = (entry & FILE_ATTRIBUTE_DIRECTORY) && !(entry & FILE_ATTRIBUTE_REPARSE_POINT);
        if (!(walk ? delete_folder(path, entry, error) : remove_entry(path, entry, error))) {
          return false;
        }
      } while (FindNextFileW(find.get(), &data));
      error = GetLastError();
      if (error != ERROR_NO_MORE_FILES) return false;
    }
  }
  return remove_entry(folder, attributes, error);
}

}  // namespace

bool delete_tree(const std::string& path, ErrorCode& error) {
  // Never a whole drive, the current directory or a parent reached through "..": only the
  // named folder goes.
  if (!names_deletable_tree(path)) {
    error = kErrorInvalidParameter;
    return false;
  }
  std::wstring wide, folder;
  if (!to_wide_path(path, wide, error) || !to_long_form(wide, folder, error)) return false;
  while (folder.size() > 4 && folder.back() == L'\\') folder.pop_back();
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = GetLastError();
    return false;
  }
  const bool walk =
      (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
  const bool ok = walk ? delete_folder(folder, attributes, error) : remove_entry(folder, attributes, error);
  if (ok) error = kErrorSuccess;
  return ok;
}

}  // namespace bk::platform
