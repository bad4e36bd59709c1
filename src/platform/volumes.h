// Drives and volumes: which letters answer, free space, label and file system.
#pragma once

#include <cstdint>
#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

struct DriveSpace {
  std::uint64_t free_bytes = 0;   // free to the caller
  std::uint64_t total_bytes = 0;
};

struct VolumeInfo {
  std::string label;        // code page 932; may be empty
  std::string file_system;  // "NTFS", "FAT32", "exFAT", ...
};

// Free and total bytes of the drive of `root` ("E:\"). A letter that does not answer fails.
bool drive_space(const std::string& root, DriveSpace& space, ErrorCode& error);

// Label and file system of the volume of `root` ("E:\").
bool volume_info(const std::string& root, VolumeInfo& info, ErrorCode& error);

// True when the drive of `root` ("E:\") is a removable one (a USB stick, a card). Drive
// letters mapped to folders are never removable.
bool drive_is_removable(const std::string& root);

// Bit n set when drive letter 'A'+n exists.
std::uint32_t logical_drives();

}  // namespace bk::platform
