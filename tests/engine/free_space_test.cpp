// Free space on a small destination drive: the running total of a list against the free
// space at its start, and a copy that runs out of space leaving the previous copy whole.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

constexpr std::size_t kMiB = 1 << 20;

// Call use_small_drive first in a test, before a folder or file is registered or a destination
// path is built; until then the rig still points to its usual destination.
struct SmallDriveRig : EngineRig {
  // Returns false when there is no small drive and leaves the skipping to the test, because
  // GTEST_SKIP inside a helper would end only the helper.
  bool use_small_drive() {
    if (!drives.small_drive('S')) return false;
    destination = bk::engine::destination_from_entry(drives.fresh_path('S'));
    table.current = destination.base();
    table.destinations = {destination.base()};
    return true;
  }
};

// Expects a line that ends in LF, as the store's report lines do. An empty string must not be
// passed, since pop_back on it is undefined.
std::string line_without_lf(std::string line) {
  line.pop_back();
  return line;
}

TEST(FreeSpace, FileListRefusesCopiesPastTheFreeSpaceKeepingRefusedOnesInTheTotal) {
  SmallDriveRig rig;
  if (!rig.use_small_drive()) GTEST_SKIP() << "no small drive";
  const std::string first = rig.src("1.bin");
  const std::string second = rig.src("2.bin");
  const std::string third = rig.src("3.bin");
  rig.make_file(first, std::string(5 * kMiB, '1'), 1);
  rig.make_file(second, std::string(4 * kMiB, '2'), 2);
  // The sizes are chosen for the total: 5 MiB fits, 5 + 4 = 9 does not. The third would fit as 5 +
  // 2 = 7, but the refused 4 MiB still count, so the total is 11.
  rig.make_file(third, std::string(2 * kMiB, '3'), 3);
  rig.register_files('1', {first, second, third});
  rig.run_backup();
  EXPECT_TRUE(bktest::exists(rig.dst(first)));
  EXPECT_FALSE(bktest::exists(rig.dst(second)));
  EXPECT_FALSE(bktest::exists(rig.dst(third)));
  const std::string root = rig.destination.root();
  EXPECT_EQ(rig.report_lines(),
            (std::vector<std::string>{line_without_lf(bk::store::copy_no_space_line(root, second)),
                                      line_without_lf(bk::store::copy_no_space_line(root, third))}));
  // These files were registered before the run, so a refused copy does not remove their lines. A
  // new file refused in a registered folder never gets one.
  EXPECT_EQ(rig.list_lines('1').size(), 3u);
}

TEST(FreeSpace, UpdatePastTheFreeSpaceKeepsTheOldSizeAndCopy) {
  SmallDriveRig rig;
  if (!rig.use_small_drive()) GTEST_SKIP() << "no small drive";
  const std::string file = rig.src("f.bin");
  rig.make_file(file, std::string(kMiB, 'o'), 1);
  rig.register_files('1', {file});
  rig.run_backup();
  const std::string before = rig.list_bytes('1');
  // The update grows the file by 9 - 1 = 8 MiB, more than the roughly 7 MiB left after the first
  // copy, so it is refused as an update before any copying.
  rig.make_file(file, std::string(9 * kMiB, 'n'), 2);
  rig.run_backup();
  EXPECT_EQ(rig.report_lines(), (std::vector<std::string>{line_without_lf(
                                    bk::store::update_no_space_line(rig.destination.root(), file))}));
  // The saved size stays at 1 MiB, so the list still describes the copy that exists.
  EXPECT_EQ(rig.list_bytes('1'), before);
  EXPECT_EQ(bktest::read_file(rig.dst(file)), std::string(kMiB, 'o'));
}

TEST(FreeSpace, UpdateCountsItsNewSizeAgainWhenItIsCopied) {
  SmallDriveRig rig;
  if (!rig.use_small_drive()) GTEST_SKIP() << "no small drive";
  const std::string file = rig.src("f.bin");
  rig.make_file(file, std::string(kMiB, 'o'), 1);
  rig.register_files('1', {file});
  rig.run_backup();
  ASSERT_TRUE(rig.report_lines().empty());

  // About 7 MiB free: the update adds 4.5 - 1 = 3.5 MiB and passes, then the copy adds the
  // new 4.5 MiB once more (8 MiB) and is refused. The line already has the new size.
  const std::size_t grown = 4 * kMiB + kMiB / 2;
  rig.make_file(file, std::string(grown, 'n'), 2);
  rig.run_backup();
  // The message is the one for a refused copy, not for a refused update, which shows that the
  // first check let the growth through.
  EXPECT_EQ(rig.report_lines(), (std::vector<std::string>{line_without_lf(
                                    bk::store::copy_no_space_line(rig.destination.root(), file))}));
  // 4.5 MiB is 4718592, seven digits, so six zeros fill the field to 13. The list is now ahead of
  // the destination, which still has the 1 MiB copy.
  EXPECT_EQ(rig.list_lines('1'),
            (std::vector<std::string>{"2" + rig.source + "\tf.bin\t1" +
                                      std::string(6, '0') + std::to_string(grown)}));
  EXPECT_EQ(bktest::read_file(rig.dst(file)), std::string(kMiB, 'o'));
  EXPECT_EQ(rig.write_time(rig.dst(file)), time_at(1));
}

TEST(FreeSpace, MirrorRefusesTheNewFileThatNoLongerFits) {
  SmallDriveRig rig;
  if (!rig.use_small_drive()) GTEST_SKIP() << "no small drive";
  const std::string dir = rig.src("dir");
  rig.make_file(dir + "\\a", "a", 1);
  rig.register_folder('2', dir);
  rig.run_backup();
  rig.make_file(dir + "\\n1", std::string(5 * kMiB, 'x'), 2);
  rig.make_file(dir + "\\n2", std::string(5 * kMiB, 'y'), 3);
  rig.run_backup();
  const std::vector<std::string> report = rig.report_lines();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].substr(0, 5), "(ADD)");
  // Either file fits alone, but 5 + 5 = 10 MiB do not. The test does not rely on the order in
  // which they are found: it reads from the report which one was refused and expects the other to
  // be copied.
  const bool first_refused = report[0].find("n1") != std::string::npos;
  EXPECT_EQ(bktest::exists(rig.dst(dir + "\\n1")), !first_refused);
  EXPECT_EQ(bktest::exists(rig.dst(dir + "\\n2")), first_refused);
  // One line for a and one for the new file that was accepted.
  EXPECT_EQ(rig.list_lines('2').size(), 2u);
}

TEST(FreeSpace, RefusedFileKeepsAnEmptyFolderRegistered) {
  SmallDriveRig rig;
  if (!rig.use_small_drive()) GTEST_SKIP() << "no small drive";
  const std::string empty = rig.src("empty");
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(empty + "\\", error));
  rig.register_folder('2', empty);
  rig.run_backup();
  const std::string registered = rig.list_bytes('2');
  ASSERT_EQ(rig.list_lines('2').size(), 1u);

  rig.make_file(empty + "\\big", std::string(9 * kMiB, 'b'), 2);
  rig.run_backup();
  EXPECT_EQ(rig.report_lines(), (std::vector<std::string>{line_without_lf(
                                    bk::store::add_no_space_line(rig.destination.root(),
                                                                 empty + "\\big"))}));
  // The folder-only line may go only when a file line really takes its place. If the refused file
  // had removed it, the folder would be gone from the list and the next run would not look there.
  EXPECT_EQ(rig.list_bytes('2'), registered);

  // Once it fits, the next run finds it.
  rig.make_file(empty + "\\big", "small now", 3);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(empty + "\\big")), "small now");
  // "small now" has 9 bytes, and its line replaces the folder-only line.
  EXPECT_EQ(rig.list_lines('2'), (std::vector<std::string>{"2" + empty + "\tbig\t20000000000009"}));
}

TEST(FreeSpace, CopyThatRunsOutOfSpaceKeepsThePreviousCopy) {
  SmallDriveRig rig;
  if (!rig.use_small_drive()) GTEST_SKIP() << "no small drive";
  rig.run.free_space_queries = false;  // let the copy itself find the drive full
  const std::string file = rig.src("f.bin");
  rig.make_file(file, std::string(3 * kMiB, 'o'), 1);
  rig.register_files('1', {file});
  rig.run_backup();
  // Larger than the whole drive: it fits neither beside the old copy nor in its place.
  rig.make_file(file, std::string(9 * kMiB, 'n'), 2);
  rig.run_backup();
  // With the free space checks off, the error comes from the copy itself and names both paths.
  EXPECT_EQ(rig.report_lines(),
            (std::vector<std::string>{copy_failed(bk::platform::kErrorDiskFull, file, rig.dst(file))}));
  // A copy that fails midway must not cost the old one: content and time are still those of the
  // first run.
  EXPECT_EQ(bktest::read_file(rig.dst(file)), std::string(3 * kMiB, 'o'));
  EXPECT_EQ(rig.write_time(rig.dst(file)), time_at(1));
  std::vector<bk::platform::FolderEntry> entries;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::list_folder(rig.dst(rig.source), entries, error));
  // Only f.bin may be left in the folder; a second entry would be the remains of the failed copy.
  EXPECT_EQ(entries.size(), 1u);
}

TEST(FreeSpace, UpdateThatFitsOnlyInPlaceIsCopiedOverTheOldCopy) {
  // 5 MiB registered and copied, then changed: about 3 MiB stay free, too little for a
  // temporary copy beside the old one, enough in its place. The running total still
  // applies: a type '1' list counts the new size twice and refuses the copy.
  struct Case {
    char type;
    bool updated;
  } cases[] = {{'2', true}, {'4', true}, {'3', true}, {'1', false}};
  for (const Case& c : cases) {
    SmallDriveRig rig;
    if (!rig.use_small_drive()) GTEST_SKIP() << "no small drive";
    const std::string dir = rig.src("dir");
    const std::string file = dir + "\\f.bin";
    rig.make_file(file, std::string(5 * kMiB, 'o'), 1);
    // Type 1 lists single files by path, the other types a folder, so the same file is registered
    // in two ways.
    if (c.type == '1') {
      rig.register_files(c.type, {file});
    } else {
      rig.register_folder(c.type, dir);
    }
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << c.type;

    // 5 MiB + 1024 bytes = 5243904. The growth is tiny, but a second full copy needs over 5 MiB
    // where about 3 are free.
    const std::size_t grown = 5 * kMiB + 1024;
    rig.make_file(file, std::string(grown, 'n'), 2);
    // The second run checks that the result is stable: an updated file causes no new report, and
    // the type 1 copy is refused again because its full size still exceeds the free space.
    for (int run = 0; run < 2; ++run) {
      rig.run_backup();
      if (c.updated) {
        EXPECT_TRUE(rig.report_lines().empty()) << c.type << " run " << run;
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of file content.
        EXPECT_TRUE(bktest::read_file(rig.dst(file)) == std::string(grown, 'n')) << c.type;
        EXPECT_EQ(rig.write_time(rig.dst(file)), time_at(2)) << c.type;
      } else {
        EXPECT_EQ(rig.report_lines(),
                  (std::vector<std::string>{line_without_lf(
                      bk::store::copy_no_space_line(rig.destination.root(), file))}))
            << c.type;
        EXPECT_TRUE(bktest::read_file(rig.dst(file)) == std::string(5 * kMiB, 'o')) << c.type;
      }
    }
    const std::vector<std::string> lines = rig.list_lines(c.type);
    ASSERT_EQ(lines.size(), 1u) << c.type;
    // The new size is saved in both outcomes, even for type 1, where the destination still holds
    // the old 5 MiB.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 13), "0000005243904") << c.type;
    std::vector<bk::platform::FolderEntry> entries;
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::list_folder(rig.dst(dir), entries, error));
    ASSERT_EQ(entries.size(), 1u) << c.type;  // no temporary copy left
    EXPECT_EQ(entries[0].name, "f.bin");
  }
}

}  // namespace
}  // namespace bkengine
