// Drives natively: a letter answers when its mapped folder exists.
//
// The label is the first line of ".windows-label" in the drive's folder (UTF-8, as Wine
// keeps it). The file system name follows statfs: vfat is "FAT32", exfat "exFAT", and
// every other native file system is reported as "NTFS", the answer of a fixed disk, unless
// the drive map sets another name for the letter.
#include "platform/volumes.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <cerrno>

#include "platform/code_page_posix.h"
#include "platform/drive_map_posix.h"
#include "platform/errno_posix.h"
#include "platform/files.h"

namespace bk::platform {

namespace {

constexpr long kMsdosMagic = 0x4d44;
constexpr long kExfatMagic = 0x2011BAB0;

// The native folder of the drive of `root`, when the letter answers.
bool drive_folder(const std::string& root, std::string& folder, ErrorCode& error) {
  if (root.size() < 2 || root[1] != ':') {
    error = kErrorInvalidName;
    return false;
  }
  folder = mapped_drive_folder(root[0]);
  if (folder.empty()) {
    error = kErrorPathNotFound;
    return false;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // The letter is known but nothing is there, like an empty card reader.
    error = kErrorNotReady;
    return false;
  }
  return true;
}

std::string first_line(const std::string& text) {
  const std::size_t end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

bool drive_space(const std::string& root, DriveSpace& space, ErrorCode& error) {
  std::string folder;
  if (!drive_folder(root, folder, error)) return false;
  struct statvfs vfs {};
  if (statvfs(folder.c_str(), &vfs) != 0) {
    error = error_from_errno(errno, folder);
    return false;
  }
  space.free_bytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  space.total_bytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  error = kErrorSuccess;
  return true;
}

bool volume_info(const std::string& root, VolumeInfo& info, ErrorCode& error) {
  std::string folder;
  if (!drive_folder(root, folder, error)) return false;
  struct statfs fs {};
  if (statfs(folder.c_str(), &fs) != 0) {
    error = error_from_errno(errno, folder);
    return false;
  }
  if (static_cast<long>(fs.f_type) == kMsdosMagic) {
    info.file_system = "FAT32";
  } else if (static_cast<long>(fs.f_type) == kExfatMagic) {
    info.file_system = "exFAT";
  } else {
    info.file_system = "NTFS";
  }
  const std::string set_file_system = drive_file_system(root[0]);
  if (!set_file_system.empty()) info.file_system = set_file_system;
  info.label.clear();
  std::string content;
  ErrorCode ignored = 0;
  if (read_file(std::string(1, root[0]) + ":\\.windows-label", content, ignored)) {
    info.label = utf8_to_cp932(first_line(content));
  }
  error = kErrorSuccess;
  return true;
}

bool drive_is_removable(const std::string&) { return false; }

std::uint32_t logical_drives() {
  std::uint32_t bits = 0;
  for (int i = 0; i < 26; ++i) {
    if (!mapped_drive_folder(static_cast<char>('A' + i)).empty()) bits |= 1u << i;
  }
  return bits;
}

}  // namespace bk::platform
