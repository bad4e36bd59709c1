// Test drive letters under Wine: the prefix maps them; small drives are used one test at
// a time, held by a lock file that only one process can open.
#include <windows.h>

#include "platform/files.h"
#include "platform/volumes.h"
#include "support/test_drives.h"

namespace bktest {

namespace {

// Uses the drives that the prefix already maps and shares the small ones between test processes.
// small_drive() accepts S or T only if its size is plausible, then holds an exclusively opened
// file on it until the destructor. Folders handed out are deleted before the locks are closed, so
// the next holder does not find them.
constexpr unsigned long long kSmallDriveMaxBytes = 64ull << 20;
constexpr DWORD kLockWaitMilliseconds = 120000;
constexpr char kLockFileName[] = ".bktest-lock";

}  // namespace

struct TestDrives::Native {
  std::vector<HANDLE> locks;
  std::string locked_letters;
};

TestDrives::TestDrives() : native_(std::make_unique<Native>()) {}

TestDrives::~TestDrives() {
  for (const std::string& path : handed_out_) {
    bk::platform::ErrorCode error = 0;
    if (bk::platform::path_exists(path)) bk::platform::delete_tree(path, error);
  }
  for (HANDLE lock : native_->locks) CloseHandle(lock);
}

bool TestDrives::small_drive(char letter) {
  if (letter != 'S' && letter != 'T') return false;
  // Without this check a second call would wait for the object's own lock until the deadline.
  if (native_->locked_letters.find(letter) != std::string::npos) return true;
  bk::platform::DriveSpace space;
  bk::platform::ErrorCode error = 0;
  if (!bk::platform::drive_space(root(letter), space, error)) return false;
  // A letter mapped to an ordinary large disk is refused: the limit is 64 MiB, well above the 8
  // MiB expected.
  if (space.total_bytes == 0 || space.total_bytes > kSmallDriveMaxBytes) return false;
  const std::string lock_path = root(letter) + kLockFileName;
  const ULONGLONG deadline = GetTickCount64() + kLockWaitMilliseconds;
  for (;;) {
    // Share mode 0 makes another open fail while this handle lives, and the file disappears when
    // it is closed.
    HANDLE lock = CreateFileA(lock_path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (lock != INVALID_HANDLE_VALUE) {
      native_->locks.push_back(lock);
      native_->locked_letters += letter;
      return true;
    }
    // Tested after the attempt, so the lock is tried at least once; any failure to open is retried
    // every 20 ms.
    if (GetTickCount64() > deadline) return false;
    Sleep(20);
  }
}

}  // namespace bktest
