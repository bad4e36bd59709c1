// Drives and volumes through the Win32 wide functions.
#include "platform/volumes.h"

#include <windows.h>

#include "platform/wide_names_win32.h"

namespace bk::platform {

bool drive_space(const std::string& root, DriveSpace& space, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(root, wide, error)) return false;
  // With per-user quotas, available can be less than free_total, the free bytes of the whole
  // volume, which is not passed on.
  ULARGE_INTEGER available, total, free_total;
  if (!GetDiskFreeSpaceExW(wide.c_str(), &available, &total, &free_total)) {
    error = GetLastError();
    return false;
  }
  space.free_bytes = available.QuadPart;
  space.total_bytes = total.QuadPart;
  error = kErrorSuccess;
  return true;
}

bool volume_info(const std::string& root, VolumeInfo& info, ErrorCode& error) {
  std::wstring wide;
  if (!to_wide_path(root, wide, error)) return false;
  wchar_t label[MAX_PATH + 1] = {};
  wchar_t file_system[MAX_PATH + 1] = {};
  // The root needs its trailing backslash here; "E:\" is short and absolute, so to_wide_path
  // leaves it as written.
  if (!GetVolumeInformationW(wide.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                             file_system, MAX_PATH + 1)) {
    error = GetLastError();
    return false;
  }
  // A label character without an exact code page 932 form arrives as an escape, not as a
  // substitute.
  info.label = from_wide(label);
  info.file_system = from_wide(file_system);
  error = kErrorSuccess;
  return true;
}

bool drive_is_removable(const std::string& root) {
  std::wstring wide;
  ErrorCode ignored = 0;
  // A root that does not convert, or a letter with no drive, gives false.
  return to_wide_path(root, wide, ignored) && GetDriveTypeW(wide.c_str()) == DRIVE_REMOVABLE;
}

// Drives A, C and D give binary 1101, which is 13; a failed call gives 0.
std::uint32_t logical_drives() { return GetLogicalDrives(); }

}  // namespace bk::platform
