// Drives and volumes through the Win32 ANSI functions.
#include "platform/volumes.h"

#include <windows.h>

namespace bk::platform {

bool drive_space(const std::string& root, DriveSpace& space, ErrorCode& error) {
  ULARGE_INTEGER available, total, free_total;
  if (!GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free_total)) {
    error = GetLastError();
    return false;
  }
  // Under a disk quota this is what the calling user may still write, so it can be less than
  // free_total, the whole volume's free bytes.
  space.free_bytes = available.QuadPart;
  space.total_bytes = total.QuadPart;
  error = kErrorSuccess;
  return true;
}

bool volume_info(const std::string& root, VolumeInfo& info, ErrorCode& error) {
  char label[256] = {};
  char file_system[64] = {};
  // The three null pointers decline the serial number, the longest component length and the flags.
  // On failure info keeps its old contents.
  if (!GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr,
                             file_system, sizeof file_system)) {
    error = GetLastError();
    return false;
  }
  info.label = label;
  info.file_system = file_system;
  error = kErrorSuccess;
  return true;
}

// Zero also means that the call failed.
std::uint32_t logical_drives() { return GetLogicalDrives(); }

}  // namespace bk::platform
