// Up-to-date detection on destination volumes that keep coarser write times than the
// source's: a copy within the volume's resolution of its source is not copied again.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/drive_map_posix.h"

namespace bkengine {
namespace {

TEST(WriteTimeResolution, CopyWithinTheDestinationVolumesResolutionIsUpToDate) {
  constexpr bk::platform::FileTime kMillisecond = 10'000;
  struct Case {
    const char* file_system;
    bk::platform::FileTime copy_later_by;
    bool copied;
  } cases[] = {
      {"FAT32", 1999 * kMillisecond, false}, {"FAT32", 2000 * kMillisecond, true},
      {"exFAT", 9 * kMillisecond, false},    {"exFAT", 10 * kMillisecond, true},
      {"NTFS", 1, true},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    bk::platform::set_drive_file_system(rig.destination.drive, c.file_system);
    // One registered file (first pass) and one registered folder (first pass and folder
    // check).
    const std::string single = rig.src("single\\a.txt");
    const std::string in_folder = rig.src("dir\\b.txt");
    for (const std::string& path : {single, in_folder}) {
      rig.make_file(path, "source", 10);
      ASSERT_TRUE(bktest::write_file(rig.dst(path), "copy", time_at(10) + c.copy_later_by));
    }
    rig.register_files('1', {single});
    rig.register_folder('2', rig.src("dir"));
    rig.run_backup();
    bk::platform::set_drive_file_system(rig.destination.drive, "");
    for (const std::string& path : {single, in_folder}) {
      EXPECT_EQ(bktest::read_file(rig.dst(path)), c.copied ? "source" : "copy")
          << c.file_system << " " << c.copy_later_by << " " << path;
    }
    EXPECT_TRUE(rig.report_lines().empty());
  }
}

TEST(WriteTimeResolution, DestinationWithinTheTimeResolutionIsUpToDateOnlyOnFat) {
  // A copy one second older than its source: within the 2 s of FAT, a change elsewhere.
  struct Case {
    const char* file_system;  // empty: what the drive's own folder reports (NTFS natively)
    bool copied;
  } cases[] = {
      {"FAT", false}, {"FAT16", false}, {"FAT32", false}, {"NTFS", true}, {"", true},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    bk::platform::set_drive_file_system(rig.destination.drive, c.file_system);
    const std::string a = rig.src("a.txt");
    rig.make_file(a, "new", 11);
    rig.register_files('1', {a});
    rig.make_file(rig.dst(a), "old", 10);
    rig.run_backup();
    bk::platform::set_drive_file_system(rig.destination.drive, "");
    EXPECT_EQ(bktest::read_file(rig.dst(a)), c.copied ? "new" : "old") << c.file_system;
    EXPECT_TRUE(rig.report_lines().empty()) << c.file_system;
  }
}

}  // namespace
}  // namespace bkengine
