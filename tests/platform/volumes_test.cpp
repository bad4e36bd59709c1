// Contract of the drive and volume queries on the test drive letters.
#include "platform/volumes.h"

#include <gtest/gtest.h>

#include "support/fixture_files.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;
using bktest::TestDrives;

TEST(Volumes, FreeAndTotalBytesOfADrive) {
  TestDrives drives;
  const std::string folder = drives.fresh_folder('P');
  DriveSpace space;
  ErrorCode error = 0;
  // Without an answer the byte counts below would mean nothing, so a failure ends the test and
  // prints the code.
  ASSERT_TRUE(drive_space(TestDrives::root('P'), space, error)) << error;
  EXPECT_GT(space.total_bytes, 0u);
  EXPECT_LE(space.free_bytes, space.total_bytes);
  // Bit 0 of the mask stands for A, so P is bit 15, which is 0x8000.
  EXPECT_TRUE(logical_drives() & (1u << ('P' - 'A')));
}

TEST(Volumes, ALetterWithoutFolderDoesNotAnswer) {
  TestDrives drives;
  const std::string root = TestDrives::root(TestDrives::kUnmappedLetter);
  DriveSpace space;
  VolumeInfo info;
  ErrorCode error = 0;
  // The space query is held to one exact code, while the volume query below may fail with any code
  // but success.
  EXPECT_FALSE(drive_space(root, space, error));
  EXPECT_EQ(error, kErrorPathNotFound);
  EXPECT_FALSE(volume_info(root, info, error));
  EXPECT_NE(error, kErrorSuccess);
  EXPECT_FALSE(logical_drives() & (1u << (TestDrives::kUnmappedLetter - 'A')));
}

TEST(Volumes, VolumeInfoGivesAFileSystemName) {
  TestDrives drives;
  drives.fresh_folder('P');
  VolumeInfo info;
  ErrorCode error = 0;
  ASSERT_TRUE(volume_info(TestDrives::root('P'), info, error)) << error;
  EXPECT_FALSE(info.file_system.empty());
  EXPECT_EQ(info.label, "BKP");
  // The same info object is passed again, so the second call has to replace the label BKP left by
  // the first.
  ASSERT_TRUE(volume_info(TestDrives::root('Q'), info, error)) << error;
  EXPECT_EQ(info.label, "BKQ");
}

TEST(Volumes, SmallDriveShowsItsSizeAndShrinkingFreeSpace) {
  TestDrives drives;
  BKTEST_REQUIRE_SMALL_DRIVE(drives, 'S');
  const std::string folder = drives.fresh_folder('S');
  // Two readings are taken around a write of 1,048,576 bytes, and the file has to be complete
  // before the second one.
  DriveSpace before, after;
  ErrorCode error = 0;
  ASSERT_TRUE(drive_space(TestDrives::root('S'), before, error)) << error;
  // The limit is 16 MiB, or 16,777,216 bytes, which shows that the letter leads to the small drive
  // and not to a large disk behind it.
  EXPECT_LE(before.total_bytes, 16u << 20);
  ASSERT_TRUE(bktest::write_file(folder + "\\one-mib", std::string(1 << 20, 'x')));
  ASSERT_TRUE(drive_space(TestDrives::root('S'), after, error));
  // Adding to the later reading avoids a difference that could wrap if free space had grown. With
  // 7 MiB free before, at most 6 MiB may be left; a larger drop also passes, since a file system
  // may use space for its own records.
  EXPECT_LE(after.free_bytes + (1u << 20), before.free_bytes);
}

}  // namespace
