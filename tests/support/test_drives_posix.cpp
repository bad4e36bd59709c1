// Test drive letters natively: temporary folders, tmpfs mounts for the small drives.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "support/test_drives.h"

namespace bktest {

namespace {

// Gives a test its own drive letters by changing the process's drive map and putting it back at
// the end. The constructor maps P, Q and R to folders under one temporary base and unmaps S, T and
// X. small_drive() later mounts a tmpfs for S or T on demand. The destructor needs the steps in
// reverse: delete the handed-out paths while their letters still resolve, restore the map,
// unmount, then remove the base.
constexpr char kFolderLetters[] = {'P', 'Q', 'R'};
constexpr char kSmallLetters[] = {'S', 'T'};

// The labels the Wine prefix gives its test drives: "BKP" for P.
void write_label(const std::string& folder, char letter) {
  std::FILE* f = std::fopen((folder + "/.windows-label").c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "BK%c\n", letter);
  std::fclose(f);
}

}  // namespace

struct TestDrives::Native {
  std::string base;                      // native folder holding one folder per letter
  std::map<char, std::string> previous;  // the mapping before this object
  // Mount points made by small_drive(), which must be gone before base is removed.
  std::vector<std::string> mounts;
};

TestDrives::TestDrives() : native_(std::make_unique<Native>()) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string pattern = std::string(tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp") +
                        "/bkdrives-XXXXXX";
  // mkdtemp() writes the final name into pattern itself. On failure base and previous stay empty,
  // so the destructor neither restores nor removes anything.
  if (mkdtemp(pattern.data()) == nullptr) return;
  native_->base = pattern;
  for (char letter : kFolderLetters) {
    native_->previous[letter] = bk::platform::mapped_drive_folder(letter);
    // The folder is named by the lower-case letter: 'P' gives base/p.
    const std::string folder = native_->base + "/" + static_cast<char>(letter - 'A' + 'a');
    mkdir(folder.c_str(), 0777);
    write_label(folder, letter);
    bk::platform::map_drive(letter, folder);
  }
  for (char letter : kSmallLetters) {
    native_->previous[letter] = bk::platform::mapped_drive_folder(letter);
    // Unmapped until small_drive() succeeds, which also lets that method take a mapped letter as
    // ready.
    bk::platform::unmap_drive(letter);
  }
  native_->previous[kUnmappedLetter] = bk::platform::mapped_drive_folder(kUnmappedLetter);
  bk::platform::unmap_drive(kUnmappedLetter);
}

TestDrives::~TestDrives() {
  for (const std::string& path : handed_out_) {
    bk::platform::ErrorCode error = 0;
    if (bk::platform::path_exists(path)) bk::platform::delete_tree(path, error);
  }
  for (const auto& [letter, folder] : native_->previous) {
    bk::platform::map_drive(letter, folder);
  }
  bool all_unmounted = true;
  for (const std::string& mount_point : native_->mounts) {
    // MNT_DETACH takes the mount out of the tree even while files on it are open.
    if (umount2(mount_point.c_str(), MNT_DETACH) != 0) all_unmounted = false;
  }
  // Only ever remove our own folders, and never while a mount is still below them.
  if (!native_->base.empty() && all_unmounted) {
    std::error_code ignored;
    std::filesystem::remove_all(native_->base, ignored);
  }
}

bool TestDrives::small_drive(char letter) {
  if (letter != 'S' && letter != 'T') return false;
  // A second call for the same letter ends here and does not mount again.
  if (!bk::platform::mapped_drive_folder(letter).empty()) return true;
  // Mounting needs root, and the mount point needs the base folder.
  if (native_->base.empty() || geteuid() != 0) return false;
  const std::string folder = native_->base + "/" + static_cast<char>(letter - 'A' + 'a');
  mkdir(folder.c_str(), 0777);
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=8m") != 0) {
    rmdir(folder.c_str());
    return false;
  }
  native_->mounts.push_back(folder);
  // Written after the mount, because a label put in the folder earlier would be hidden beneath the
  // tmpfs.
  write_label(folder, letter);
  bk::platform::map_drive(letter, folder);
  return true;
}

}  // namespace bktest
