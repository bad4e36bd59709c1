// Write failures natively answer with the code of their cause, not of a later look-up.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/copy.h"
#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "support/fixture_files.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;
using bktest::TestDrives;

// A read-only file system on drive R for the test's lifetime (root only).
class ReadOnlyDrive {
 public:
  // Setup can stop at three stages: no folder, a folder without a mount, or a mounted folder
  // mapped to R. The two members record the stage reached, and the destructor undoes just that
  // much.
  ReadOnlyDrive() {
    const char* tmpdir = std::getenv("TMPDIR");
    folder_ = std::string(tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp") + "/bkro-XXXXXX";
    // mkdtemp writes the final name over the six X characters in place, so it needs the string's
    // own writable buffer.
    if (mkdtemp(folder_.data()) == nullptr) {
      folder_.clear();
      return;
    }
    // The user check comes first, so mount is not even tried without root. A read-only mount is
    // needed because root passes ordinary permission bits.
    mounted_ = geteuid() == 0 &&
               mount("tmpfs", folder_.c_str(), "tmpfs", MS_RDONLY, "size=1m") == 0;
    if (mounted_) map_drive('R', folder_);
  }
  ~ReadOnlyDrive() {
    // The mount has to go before rmdir, which cannot remove a mount point; a lazy detach works
    // even while something still holds the file system open.
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    if (!folder_.empty()) rmdir(folder_.c_str());
  }
  bool ready() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

TEST(WriteErrors, NewFileOnAReadOnlyDriveIsWriteProtectedNotMissing) {
  TestDrives drives;
  ReadOnlyDrive read_only;
  if (!read_only.ready()) GTEST_SKIP() << "needs root for a read-only mount";
  ErrorCode error = 0;
  // The file does not exist either, so a code taken from a later look-up would say not found.
  EXPECT_FALSE(write_file("R:\\new.txt", "x", error));
  EXPECT_EQ(error, kErrorWriteProtect);
  EXPECT_FALSE(append_file("R:\\new.txt", "x", error));
  EXPECT_EQ(error, kErrorWriteProtect);

  // The source lies on another drive and is readable, which leaves the destination as the cause of
  // the failure.
  const std::string source = drives.fresh_folder('P') + "\\a.txt";
  ASSERT_TRUE(bktest::write_file(source, "data"));
  EXPECT_FALSE(copy_file(source, "R:\\a.txt", {}, nullptr, error));
  EXPECT_EQ(error, kErrorWriteProtect);
  EXPECT_FALSE(bktest::exists("R:\\a.txt"));
}

}  // namespace
