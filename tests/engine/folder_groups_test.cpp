// Mirror and differential lists of several folder groups with subfolders and names whose
// second byte is 0x5C (表, ソ, 予, 能): the saved list byte for byte, the destination tree,
// the queued deletions, an abort in the add pass and free space running out across groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

constexpr std::size_t kMiB = 1 << 20;

// Adds the trailing backslash itself, so callers pass the plain folder path.
void make_folder(const std::string& path) {
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(path + "\\", error)) << path;
}

// The assertion ends only this helper, so a failed delete shows up as one failure here and
// probably more in the caller's later checks.
void remove_file(const std::string& path) {
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_file(path, error)) << path;
}

void remove_tree(const std::string& path) {
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_tree(path, error)) << path;
}

// The trail byte 0x5C equals a backslash. Code that looks for separators byte by byte would cut 表
// or ソ in half and split folder and name at the wrong place.
TEST(FolderGroups, EventsInSeveralGroupsWithTrailByteNamesInBothModes) {
  for (char type : {'3', '5'}) {
    SCOPED_TRACE(type);
    const bool mirror = type == '3';
    EngineRig rig;
    const std::string top = rig.src("表");
    const std::string so = top + "\\ソ";
    const std::string empty = so + "\\空";
    const std::string yo = top + "\\予";
    const std::string nou = top + "\\能";
    rig.make_file(top + "\\ソ.txt", "top", 1);
    rig.make_file(so + "\\a表", "aa", 2);
    rig.make_file(so + "\\b", "bbb", 3);
    make_folder(empty);
    rig.make_file(yo + "\\x", "xxxx", 4);
    rig.make_file(nou + "\\n", "nnnnn", 5);
    rig.register_folder(type, top);
    rig.run_backup();
    // Compares the whole saved list, so order, digits and line ends count too. The empty subfolder
    // has a folder-only line in both modes right after registering.
    EXPECT_EQ(rig.list_bytes(type),
              sorted_text({file_line(type, top, "ソ.txt", 3), file_line(type, so, "a表", 2),
                           file_line(type, so, "b", 3), folder_only_line(type, empty),
                           file_line(type, yo, "x", 4), file_line(type, nou, "n", 5)}));
    EXPECT_EQ(bktest::read_file(rig.dst(so + "\\a表")), "aa");
    EXPECT_TRUE(bk::platform::folder_exists(rig.dst(empty)));
    EXPECT_TRUE(rig.report_lines().empty());

    // One run has to handle six events: a changed file, a new one, the first file in an empty
    // folder, a file known only at the destination, a folder losing its last file and a folder
    // lost entirely.
    rig.make_file(top + "\\ソ.txt", "top changed", 9);
    rig.make_file(so + "\\c表", "cccccc", 6);
    rig.make_file(empty + "\\e", "e", 7);
    rig.make_file(rig.dst(so + "\\only"), "only at the destination", 8);
    remove_file(yo + "\\x");
    remove_tree(nou);
    rig.run_backup();

    // The first line has the new size: "top changed" is 11 bytes. The line for e takes the place
    // of the folder-only line, and the file "only" gets no line.
    std::vector<std::string> expected = {
        file_line(type, top, "ソ.txt", 11), file_line(type, so, "a表", 2),
        file_line(type, so, "b", 3), file_line(type, so, "c表", 6),
        file_line(type, empty, "e", 1)};
    // yo still exists but is empty, so the mirror keeps it listed. The differential list drops it
    // with its last file, and nou leaves no line in either mode.
    if (mirror) expected.push_back(folder_only_line(type, yo));
    EXPECT_EQ(rig.list_bytes(type), sorted_text(expected));
    EXPECT_TRUE(rig.report_lines().empty());

    EXPECT_EQ(bktest::read_file(rig.dst(top + "\\ソ.txt")), "top changed");
    EXPECT_EQ(rig.write_time(rig.dst(top + "\\ソ.txt")), time_at(9));
    EXPECT_EQ(bktest::read_file(rig.dst(so + "\\c表")), "cccccc");
    EXPECT_EQ(rig.write_time(rig.dst(so + "\\c表")), time_at(6));
    EXPECT_EQ(bktest::read_file(rig.dst(empty + "\\e")), "e");
    EXPECT_EQ(bktest::read_file(rig.dst(so + "\\only")), "only at the destination");
    // The emptied folder keeps its copy in both modes; only the file inside it depends on the
    // mode.
    EXPECT_TRUE(bk::platform::folder_exists(rig.dst(yo)));
    EXPECT_EQ(bktest::exists(rig.dst(yo + "\\x")), !mirror);
    EXPECT_EQ(bktest::exists(rig.dst(nou)), !mirror);
    EXPECT_EQ(bktest::exists(rig.dst(nou + "\\n")), !mirror);
    EXPECT_TRUE(bk::platform::folder_exists(rig.dst(top)));

    // The lost folder is queued as one entry for the whole tree, without a line for the file n in
    // it. The single file x, which the mirror also deletes, does not appear here.
    EXPECT_EQ(bktest::read_file(bk::store::kDeletedLinesFile),
              mirror ? rig.dst(nou) + "\n" : std::string());
  }
}

TEST(FolderGroups, NewFileOverAnUnregisteredCopyWithAnotherTimeIsCopiedAndRegistered) {
  EngineRig rig;
  const std::string dir = rig.src("dir");
  rig.make_file(dir + "\\a", "a", 1);
  rig.register_folder('2', dir);
  rig.run_backup();
  rig.make_file(dir + "\\n", "source", 3);
  // The times 2 and 3 differ, and that decides the copy: an unlisted file at the destination with
  // the same time as the source would be left alone and stay off the list.
  rig.make_file(rig.dst(dir + "\\n"), "stale destination", 2);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(dir + "\\n")), "source");
  EXPECT_EQ(rig.write_time(rig.dst(dir + "\\n")), time_at(3));
  EXPECT_EQ(rig.list_bytes('2'),
            sorted_text({file_line('2', dir, "a", 1), file_line('2', dir, "n", 6)}));
  EXPECT_TRUE(rig.report_lines().empty());
}

TEST(FolderGroups, AbortDuringTheAddPassRegistersTheRestWithoutCopying) {
  EngineRig rig;
  const std::string dir = rig.src("dir");
  rig.make_file(dir + "\\a", "a", 1);
  rig.register_folder('2', dir);
  rig.run_backup();

  std::vector<std::string> added;
  for (int i = 0; i < 4; ++i) {
    added.push_back(dir + "\\n" + std::to_string(i));
    // Four files of 3 MiB, filled with the digits 0 to 3 and timed 10 to 13, so that content and
    // time show which file a copy came from.
    rig.make_file(added.back(), std::string(3 * kMiB, static_cast<char>('0' + i)), 10 + i);
  }
  // Sets the abort when the progress text names the second file, so n0 is already complete and n1
  // is under way. The lambda holds references to rig and added, which must outlive its use.
  rig.on_pump = [&] {
    if (rig.progress.file_text() == added[1]) rig.run.abort = true;
  };
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(added[0])), std::string(3 * kMiB, '0'));
  EXPECT_FALSE(bktest::exists(rig.dst(added[1])));
  EXPECT_FALSE(bktest::exists(rig.dst(added[2])));
  EXPECT_FALSE(bktest::exists(rig.dst(added[3])));
  // Only the interrupted file is reported. n2 and n3 are never started, and they cause no line in
  // the report.
  EXPECT_EQ(rig.report_lines(), (std::vector<std::string>{copy_failed(
                                    bk::platform::kErrorRequestAborted, added[1],
                                    rig.dst(added[1]))}));
  std::vector<std::string> expected = {file_line('2', dir, "a", 1)};
  // The four new files are listed with their full sizes although only n0 has a copy. That is what
  // lets a later run finish the work.
  for (int i = 0; i < 4; ++i) expected.push_back(file_line('2', dir, "n" + std::to_string(i), 3 * kMiB));
  EXPECT_EQ(rig.list_bytes('2'), sorted_text(expected));

  // The next run's first pass copies what the aborted add pass registered.
  rig.on_pump = nullptr;
  // The hook had to go first, or it would abort again at n1. The abort flag is not reset by this
  // test, so a full copy here also shows that it does not carry over.
  rig.run_backup();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bktest::read_file(rig.dst(added[i])), std::string(3 * kMiB, static_cast<char>('0' + i)));
    EXPECT_EQ(rig.write_time(rig.dst(added[i])), time_at(10 + i));
  }
  // The files were listed with their final sizes before, so copying them leaves the list unchanged
  // byte for byte.
  EXPECT_EQ(rig.list_bytes('2'), sorted_text(expected));
  EXPECT_TRUE(rig.report_lines().empty());
}

TEST(FolderGroups, FreeSpaceRunsOutInALaterGroupAndTheRefusedFileStaysInTheTotal) {
  EngineRig rig;
  if (!rig.drives.small_drive('S')) GTEST_SKIP() << "no small drive";
  // Moves the rig to the small drive before anything is registered. The destination and both
  // fields of the table have to name the same base.
  rig.destination = bk::engine::destination_from_entry(rig.drives.fresh_path('S'));
  rig.table.current = rig.destination.base();
  rig.table.destinations = {rig.destination.base()};

  const std::string first = rig.src("g1");
  const std::string second = rig.src("g2");
  const std::string third = rig.src("g3");
  rig.make_file(first + "\\a", "a", 1);
  rig.make_file(second + "\\b", "b", 2);
  rig.make_file(third + "\\c", "c", 3);
  for (const std::string& folder : {first, second, third}) rig.register_folder('2', folder);
  rig.run_backup();

  // The drive has room for one 5 MiB file but not for two: big1 brings the total to 5 MiB, big2 to
  // 10.
  rig.make_file(first + "\\big1", std::string(5 * kMiB, '1'), 4);
  rig.make_file(second + "\\big2", std::string(5 * kMiB, '2'), 5);
  rig.make_file(third + "\\small", "s", 6);
  rig.run_backup();
  std::vector<std::string> refused;
  for (const std::string& path : {second + "\\big2", third + "\\small"}) {
    refused.push_back(bk::store::add_no_space_line(rig.destination.root(), path));
    // The store's line ends in LF while the report lines come without it.
    refused.back().pop_back();
  }
  EXPECT_EQ(rig.report_lines(), refused);
  EXPECT_EQ(bktest::read_file(rig.dst(first + "\\big1")), std::string(5 * kMiB, '1'));
  EXPECT_FALSE(bktest::exists(rig.dst(second + "\\big2")));
  // One byte would fit beside big1. It is refused because big2's 5 MiB stay in the running total
  // even though big2 was not copied.
  EXPECT_FALSE(bktest::exists(rig.dst(third + "\\small")));
  // Refused new files are not listed, so the second and third group keep just their old lines.
  EXPECT_EQ(rig.list_bytes('2'),
            sorted_text({file_line('2', first, "a", 1), file_line('2', first, "big1", 5 * kMiB),
                         file_line('2', second, "b", 1), file_line('2', third, "c", 1)}));
}

}  // namespace
}  // namespace bkengine
