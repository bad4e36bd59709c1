// Mirror and differential lists over real folders: the events at the source and what each
// mode does at the destination and in the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

// The part may match anywhere in a line, the folder path included, so pick text that does not
// occur in the rig's own paths. An empty part matches any line.
bool has_line_with(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}


// A failed ASSERT_TRUE returns from this helper alone: the calling test is marked as failed but
// goes on to its next backup with the file still there.
void remove(const std::string& path) {
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_file(path, error)) << path;
}

// Takes the folder itself along with its content, which a mirror handles differently from a folder
// that has only become empty. A failure here does not stop the caller either.
void remove_tree(const std::string& path) {
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_tree(path, error)) << path;
}

// Starts a test after a finished first backup: the one-byte files a (time 1) and b (time 2) are
// listed and copied. Changes made after construction are therefore seen by the second run.
struct FolderRig : EngineRig {
  explicit FolderRig(char type_digit) : type(type_digit) {
    dir = src("dir");
    make_file(dir + "\\a", "a", 1);
    make_file(dir + "\\b", "b", 2);
    // Registering comes after the files are made, so the list begins with two file lines and not
    // with a folder-only line.
    register_folder(type, dir);
    run_backup();
  }
  char type;
  std::string dir;
};

TEST(FolderEntries, NewFileInARegisteredFolderIsCopiedAndRegisteredInBothModes) {
  // Types 2 and 3 are the mirror lists, 4 and 5 the differential ones. A new file gives the same
  // result in the four of them; the modes differ only once something is lost at the source.
  for (char type : {'2', '3', '4', '5'}) {
    FolderRig rig(type);
    rig.make_file(rig.dir + "\\c", "c", 3);
    rig.run_backup();
    EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\c")), "c") << type;
    EXPECT_EQ(rig.write_time(rig.dst(rig.dir + "\\c")), time_at(3));
    const std::vector<std::string> lines = rig.list_lines(type);
    EXPECT_EQ(lines.size(), 3u) << type;
    // The leading '2' is the same for the four list types, so it can't be used to tell them apart.
    // The type digit stands at the front of the last field, before the size.
    for (const std::string& line : lines) EXPECT_EQ(line[0], '2');
    EXPECT_TRUE(rig.report_lines().empty());
  }
}

// A copy that is already what the source holds (same write time and size), of a file no
// line registers, was left by a run stopped before its list save: the file is registered
// without a copy. A copy of another size is no copy of it and stays unregistered.
TEST(FolderEntries, AnUpToDateCopyOfAnUnregisteredFileIsRegisteredWithoutACopy) {
  for (char type : {'2', '5'}) {
    FolderRig rig(type);
    rig.make_file(rig.dir + "\\c", "c", 3);
    rig.make_file(rig.dst(rig.dir + "\\c"), "c", 3);
    rig.make_file(rig.dir + "\\d", "d", 3);
    rig.make_file(rig.dst(rig.dir + "\\d"), "other", 3);
    rig.run_backup();
    const std::vector<std::string> lines = rig.list_lines(type);
    EXPECT_EQ(lines.size(), 3u) << type;
    EXPECT_TRUE(has_line_with(lines, "\tc\t")) << type;
    EXPECT_FALSE(has_line_with(lines, "\td\t")) << type;
    EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\d")), "other");
    EXPECT_TRUE(rig.report_lines().empty());
  }
}

// An up-to-date copy that another line of the destination's lists copies onto is that
// line's: a file the file list registers, the same folder registered from another drive in
// the same list or in another one.
TEST(FolderEntries, AnUpToDateCopyThatAnotherLineCopiesIsNotRegisteredAgain) {
  for (char twin_type : {'1', '2', '4'}) {
    FolderRig rig('2');
    const std::string twin = rig.twin('R');
    rig.make_file(rig.dir + "\\x", "x", 3);
    rig.make_file(twin + "\\dir\\x", "x", 3);
    rig.make_file(rig.dst(rig.dir + "\\x"), "x", 3);
    rig.register_files(twin_type, {(twin_type == '1' ? rig.dir : twin + "\\dir") + "\\x"});
    const std::string mirror_before = rig.list_bytes('2');
    const std::string other_before = rig.list_bytes(twin_type);
    rig.run_backup();
    EXPECT_EQ(rig.list_bytes('2'), mirror_before) << twin_type;
    EXPECT_EQ(rig.list_bytes(twin_type), other_before) << twin_type;
    EXPECT_TRUE(rig.report_lines().empty()) << twin_type;
  }
}

// The size field of a line whose copy is up to date says the source's size, also when the
// list was not saved after that copy; sizes alone never cause a copy.
TEST(FolderEntries, AStaleSizeFieldOfAnUpToDateCopyIsCorrectedWithoutACopy) {
  for (char type : {'1', '2', '4'}) {
    EngineRig rig;
    const std::string file = rig.src("s\\f");
    rig.make_file(file, "four", 1);
    rig.make_file(rig.dst(file), "four", 1);
    rig.make_file(rig.src("s\\g"), "same time", 1);
    rig.make_file(rig.dst(rig.src("s\\g")), "same time, another size", 1);
    rig.append_raw_lines(type, file_line(type, rig.src("s"), "f", 99) +
                                   file_line(type, rig.src("s"), "g", 99));
    rig.run_backup();
    EXPECT_EQ(rig.list_bytes(type), sorted_text({file_line(type, rig.src("s"), "f", 4),
                                                 file_line(type, rig.src("s"), "g", 99)}))
        << type;
    EXPECT_EQ(bktest::read_file(rig.dst(rig.src("s\\g"))), "same time, another size");
  }
}

TEST(FolderEntries, NewFileJoinsAListWhoseLastLineLostItsLf) {
  FolderRig rig('2');
  std::string bytes = rig.list_bytes('2');
  // Drops the final LF, so b's line now ends at the end of the file. Text appended as it is would
  // run into that line and leave two lines instead of three.
  bytes.pop_back();
  ASSERT_TRUE(bktest::write_file(rig.list_file('2'), bytes));
  rig.make_file(rig.dir + "\\c", "c", 3);
  rig.run_backup();
  const std::vector<std::string> lines = rig.list_lines('2');
  ASSERT_EQ(lines.size(), 3u);
  // The last field is the type digit 2 followed by the size in 13 digits: one byte gives 2 and
  // 0000000000001.
  EXPECT_EQ(lines[2], "2" + rig.dir + "\tc\t20000000000001");
  EXPECT_TRUE(rig.report_lines().empty());
}

TEST(FolderEntries, NewFileIsCopiedWhenADamagedLineSortsBeforeTheAddedLines) {
  // Bytes below '1' start these lines, so they sort before the added lines.
  for (const std::string damaged : {"!no tabs\n", "0\tdamaged\n", "\n",
                                    "!P:\\elsewhere\tx\t20000000000001\n"}) {
    // Names the damaged text in a failure message, since the four passes share the same checks.
    // The last text has the three fields of a real line and is damaged only by its leading '!'.
    SCOPED_TRACE(damaged);
    FolderRig rig('2');
    std::string bytes = damaged + rig.list_bytes('2');
    ASSERT_TRUE(bktest::write_file(rig.list_file('2'), bytes));
    rig.make_file(rig.dir + "\\c", "c", 3);
    rig.run_backup();
    EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\c")), "c");
    EXPECT_EQ(rig.write_time(rig.dst(rig.dir + "\\c")), time_at(3));
    const std::vector<std::string> lines = rig.list_lines('2');
    ASSERT_EQ(lines.size(), 4u);
    // The damaged line must survive the save unchanged and in first place. The list lines come
    // without their LF, so it is put back for the comparison; for the text "\n" the first line is
    // empty.
    EXPECT_EQ(lines[0] + "\n", damaged);
    EXPECT_EQ(lines[3], "2" + rig.dir + "\tc\t20000000000001");
  }
}

TEST(FolderEntries, ChangedFileIsCopiedOverTheCopyInBothModes) {
  for (char type : {'2', '4'}) {
    FolderRig rig(type);
    rig.make_file(rig.dir + "\\a", "a changed", 9);
    rig.run_backup();
    EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\a")), "a changed");
    EXPECT_EQ(rig.write_time(rig.dst(rig.dir + "\\a")), time_at(9));
    // The change rewrites a's line and adds none: a goes from 1 to 9 bytes, and the list still
    // holds just a and b.
    EXPECT_EQ(rig.list_lines(type).size(), 2u);
  }
}

TEST(FolderEntries, MirrorDeletesLostFilesAndKeepsTheEmptyFolderRegistered) {
  FolderRig rig('2');
  remove(rig.dir + "\\b");
  rig.run_backup();
  EXPECT_FALSE(bktest::exists(rig.dst(rig.dir + "\\b")));
  EXPECT_TRUE(bktest::exists(rig.dst(rig.dir + "\\a")));
  // While a is still listed the folder needs no line of its own, so b's line simply goes.
  EXPECT_EQ(rig.list_lines('2').size(), 1u);

  remove(rig.dir + "\\a");
  rig.run_backup();
  EXPECT_FALSE(bktest::exists(rig.dst(rig.dir + "\\a")));
  // Only the files are lost, not the source folder, so the mirror empties the destination folder
  // but leaves it standing.
  EXPECT_TRUE(bktest::exists(rig.dst(rig.dir)));
  const std::vector<std::string> lines = rig.list_lines('2');
  ASSERT_EQ(lines.size(), 1u);
  // Three backspaces in place of a name and a size of zero make a folder-only line. Without it the
  // list would have no trace of the folder, and files added later would not be found.
  EXPECT_EQ(lines[0], "2" + rig.dir + "\t\b\b\b\t20000000000000");
  EXPECT_TRUE(rig.report_lines().empty());
}

TEST(FolderEntries, MirrorLosingBothFilesInOneRunLeavesOneFolderOnlyLine) {
  FolderRig rig('3');
  remove(rig.dir + "\\a");
  remove(rig.dir + "\\b");
  rig.run_backup();
  EXPECT_FALSE(bktest::exists(rig.dst(rig.dir + "\\a")));
  EXPECT_FALSE(bktest::exists(rig.dst(rig.dir + "\\b")));
  EXPECT_TRUE(bktest::exists(rig.dst(rig.dir)));
  const std::vector<std::string> lines = rig.list_lines('3');
  // Both files go in the same run, yet they must leave one folder-only line between them, not one
  // per lost file.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "2" + rig.dir + "\t\b\b\b\t30000000000000");
}

TEST(FolderEntries, DifferentialDropsLostFilesButKeepsTheirCopies) {
  FolderRig rig('4');
  remove(rig.dir + "\\a");
  remove(rig.dir + "\\b");
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\a")), "a");
  EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\b")), "b");
  // A differential list keeps no folder-only line. Losing both files takes its last lines away,
  // and the list file goes with them, while the copies stay.
  EXPECT_FALSE(bktest::exists(rig.list_file('4')));
}

TEST(FolderEntries, MirrorDeletesTheCopyOfADeletedFolderDifferentialKeepsIt) {
  for (char type : {'3', '5'}) {
    EngineRig rig;
    const std::string top = rig.src("top");
    rig.make_file(top + "\\t.txt", "t", 1);
    rig.make_file(top + "\\gone\\g.txt", "g", 2);
    rig.make_file(top + "\\gone\\deeper\\d.txt", "d", 3);
    rig.register_folder(type, top);
    rig.run_backup();
    // Checks that registering with type 3 or 5 took in the nested folders. Without this copy the
    // deletion checks below would prove nothing for the mirror.
    ASSERT_TRUE(bktest::exists(rig.dst(top + "\\gone\\deeper\\d.txt")));
    // Never registered, but inside the lost folder's copy.
    rig.make_file(rig.dst(top + "\\gone\\extra.txt"), "x", 4);

    remove_tree(top + "\\gone");
    rig.run_backup();
    const bool mirror = type == '3';
    EXPECT_EQ(bktest::exists(rig.dst(top + "\\gone")), !mirror) << type;
    // The mirror deletes the lost folder's copy as a whole tree, so even a file it never listed
    // goes. The differential list leaves the tree as it was.
    EXPECT_EQ(bktest::exists(rig.dst(top + "\\gone\\extra.txt")), !mirror) << type;
    EXPECT_TRUE(bktest::exists(rig.dst(top + "\\t.txt")));
    const std::vector<std::string> lines = rig.list_lines(type);
    // The lines of gone and gone\deeper disappear in both modes. No folder-only line replaces
    // them, because the folders themselves are lost and not just empty.
    ASSERT_EQ(lines.size(), 1u) << type;
    EXPECT_NE(lines[0].find("t.txt"), std::string::npos);
    EXPECT_TRUE(rig.report_lines().empty());
  }
}

TEST(FolderEntries, MirrorKeepsTheCopyOfALostFolderThatTheSameFolderOnAnotherDriveFills) {
  // P:\<x>\dir and R:\<x>\dir share one copy; losing the first must not delete what the
  // second still backs up there (also when only a subfolder of it is kept, or its name differs in case).
  for (const char* kept_part : {"\\dir", "\\dir\\sub", "\\DIR"}) {
    EngineRig rig;
    const std::string lost = rig.src("dir");
    // Swaps the two characters of the drive prefix and keeps the rest, so P:\x\dir becomes
    // R:\x\dir. The drive is not part of the destination path, which is why both end up in one
    // copy.
    const std::string kept = "R:" + rig.source.substr(2) + kept_part;
    rig.make_file(lost + "\\a.txt", "a", 1);
    rig.make_file(kept + "\\k.txt", "k", 2);
    rig.register_folder('3', lost);
    rig.register_folder('3', kept);
    rig.run_backup();
    ASSERT_TRUE(bktest::exists(rig.dst(kept + "\\k.txt"))) << kept_part;

    remove_tree(lost);
    rig.run_backup();
    EXPECT_EQ(bktest::read_file(rig.dst(kept + "\\k.txt")), "k") << kept_part;
    const std::vector<std::string> lines = rig.list_lines('3');
    ASSERT_EQ(lines.size(), 1u) << kept_part;
    EXPECT_NE(lines[0].find("k.txt"), std::string::npos);
    // This tree lies on another drive than the lost folder and is removed by hand after the
    // checks. A failed ASSERT above returns first and leaves it there.
    remove_tree("R:" + rig.source.substr(2));
  }
}

TEST(FolderEntries, UnregisteredDestinationFileIsLeftAloneAndNotRegistered) {
  FolderRig rig('2');
  // Same time as the copy would get, and an older one.
  rig.make_file(rig.dir + "\\same", "source", 7);
  // The two texts differ while the times are equal, so the content read back shows whether a copy
  // took place. With equal times the file is neither copied nor listed, although it exists at the
  // source.
  rig.make_file(rig.dst(rig.dir + "\\same"), "destination", 7);
  rig.make_file(rig.dst(rig.dir + "\\only_here"), "mine", 8);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\same")), "destination");
  EXPECT_EQ(bktest::read_file(rig.dst(rig.dir + "\\only_here")), "mine");
  const std::vector<std::string> lines = rig.list_lines('2');
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_FALSE(has_line_with(lines, "same"));
  EXPECT_FALSE(has_line_with(lines, "only_here"));
}

TEST(FolderEntries, NewSubfolderIsNotDiscovered) {
  FolderRig rig('3');
  // Type 3 takes in the subfolders that exist when the folder is registered. One made later is not
  // searched for by a run, so it gets no copy and no line.
  rig.make_file(rig.dir + "\\sub\\s.txt", "s", 5);
  rig.run_backup();
  EXPECT_FALSE(bktest::exists(rig.dst(rig.dir + "\\sub")));
  EXPECT_EQ(rig.list_lines('3').size(), 2u);
}

TEST(FolderEntries, FileInARegisteredEmptyFolderReplacesItsFolderOnlyLine) {
  EngineRig rig;
  const std::string empty = rig.src("empty");
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(empty + "\\", error));
  rig.register_folder('2', empty);
  rig.run_backup();
  EXPECT_TRUE(bk::platform::folder_exists(rig.dst(empty)));
  // This one line is the folder-only line; it is what lets the next run look into the folder and
  // find e.
  ASSERT_EQ(rig.list_lines('2').size(), 1u);

  rig.make_file(empty + "\\e", "e", 4);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(empty + "\\e")), "e");
  const std::vector<std::string> lines = rig.list_lines('2');
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "2" + empty + "\te\t20000000000001");
}

TEST(FolderEntries, ChangedEmlFileIsSkippedByTheFirstPassAndCopiedByTheAddPass) {
  EngineRig rig;
  // With this option on, the changed file reaches the destination through the add pass, which sees
  // it as a file to add and not as a listed one to update.
  rig.run.eml_option = true;
  const std::string dir = rig.src("mail");
  rig.make_file(dir + "\\m.eml", "old", 1);
  rig.register_folder('2', dir);
  rig.run_backup();
  rig.make_file(dir + "\\m.eml", "newer", 2);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(rig.dst(dir + "\\m.eml")), "newer");
  const std::vector<std::string> lines = rig.list_lines('2');
  // "old" has 3 bytes and "newer" has 5. The file ends up with a single line, and its size is 3
  // although the copy holds the new text, so here the size field does not describe the copy.
  ASSERT_EQ(lines.size(), 1u);
  // The line with the smaller size field stays.
  EXPECT_EQ(lines[0], "2" + dir + "\tm.eml\t20000000000003");
}

TEST(FolderEntries, FailedFirstPassCopyIsRetriedByTheAddPassAndReportedTwice) {
  EngineRig rig;
  const std::string dir = rig.src("d");
  rig.make_file(dir + "\\f", "f", 1);
  rig.register_folder('2', dir);
  // A folder where the copy should go makes every copy of f fail.
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(rig.dst(dir + "\\f") + "\\", error));
  rig.run_backup();
  const std::vector<std::string> report = rig.report_lines();
  // One failure comes from the first pass and one from the add pass, which tries the file again.
  // The second attempt must not add a second line to the list.
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0], report[1]);
  EXPECT_EQ(report[0].substr(0, 5), "(SYS)");
  EXPECT_EQ(rig.list_lines('2').size(), 1u);
}

}  // namespace
}  // namespace bkengine
