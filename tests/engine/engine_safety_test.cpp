// What a run must never do: delete outside or all of the destination folder, treat an
// unplugged source disk as deleted folders, lose the previous copy in a failed copy, or
// re-copy files a FAT stick keeps with a coarser time.
#include <gtest/gtest.h>

#include "engine/delete_pass.h"
#include "engine/engine_rig.h"
#include "engine/file_entries.h"
#include "engine/list_walk.h"
#include "engine/write_time_match.h"
#include "platform/volumes.h"

namespace bkengine {
namespace {

using bk::engine::same_write_time;
using bk::engine::write_time_resolution;

// A mirror type ('2') would normally delete the copies of a folder missing at the source, so a
// drive that does not answer must be told apart from a folder that is gone. Each list type gets
// its own rig, so that lists, copies and report lines of one round cannot affect the next.
TEST(EngineSafety, UnpluggedSourceDriveKeepsListsAndCopies) {
  for (char type : {'1', '2', '4'}) {
    EngineRig rig;
    const char silent = bktest::TestDrives::kUnmappedLetter;
    const std::string folder = std::string(1, silent) + ":\\data";
    // Copies from an earlier run, and the lines that registered them.
    rig.make_file(rig.dst(folder + "\\a.txt"), "a", 1);
    // A file in the drive root has no folder of its own: dst drops the two characters of the
    // drive, so its copy lies directly in the destination folder as "\root.txt".
    rig.make_file(rig.dst(std::string(1, silent) + ":\\root.txt"), "r", 1);
    std::string lines;
    bk::store::append_file_line(lines, folder + "\ta.txt", type, 1);
    // The folder field of a root file is the bare drive with its colon and no backslash, so this
    // line forms a second group on the same silent drive.
    bk::store::append_file_line(lines, std::string(1, silent) + ":\troot.txt", type, 1);
    rig.append_raw_lines(type, lines);
    // Taken after append_raw_lines has sorted and saved the list, so the later comparison is byte
    // for byte against the form a run would find on disk.
    const std::string before = rig.list_bytes(type);

    rig.run_backup();
    EXPECT_EQ(rig.list_bytes(type), before) << type;
    EXPECT_EQ(bktest::read_file(rig.dst(folder + "\\a.txt")), "a");
    EXPECT_EQ(bktest::read_file(rig.dst(std::string(1, silent) + ":\\root.txt")), "r");
    EXPECT_TRUE(bk::platform::folder_exists(rig.destination.base()));

    // The expected message is built from the error this machine gives for the silent drive, which
    // keeps the test independent of the system's language. The assertion also proves that the
    // letter really is unmapped.
    bk::platform::DriveSpace space;
    bk::platform::ErrorCode drive_error = 0;
    ASSERT_FALSE(bk::platform::drive_space(std::string(1, silent) + ":\\", space, drive_error));
    const std::string text = bk::platform::system_error_text(drive_error);
    // One line for the drive, however many of its groups are kept.
    const std::vector<std::string> expected = {"(SYS)" + text + std::string(1, silent) + ":\\"};
    EXPECT_EQ(rig.report_lines(), expected) << type;
  }
}

// The delete pass is given its folder list directly, so its own guard is tested without relying on
// the list walk to leave bad entries out.
TEST(EngineSafety, DeletePassNeverTouchesTheDestinationFolderOrAnythingOutsideIt) {
  EngineRig rig;
  const std::string outside = rig.drives.fresh_folder('Q');
  rig.make_file(outside + "\\keep.txt", "keep", 1);
  rig.make_file(rig.destination.base() + "\\top.txt", "top", 1);
  rig.make_file(rig.destination.base() + "\\inner\\x.txt", "x", 1);

  // run_whole is bypassed here, so the current destination has to be set by hand before the walk
  // is built on this run state.
  rig.run.current = rig.destination;
  bk::engine::ListWalk walk(rig.run, rig.services);
  // One folder per line, each ended by a newline: the destination folder, the same with a trailing
  // backslash, a folder beside it, a name that merely begins with the destination's, and a real
  // subfolder. The last alone lies strictly below the destination and may go. The "x" entry would
  // pass a plain prefix comparison that did not ask for a backslash next.
  walk.deleted_folders = rig.destination.base() + "\n" + rig.destination.base() + "\\\n" +
                         outside + "\n" + rig.destination.base() + "x\n" +
                         rig.destination.base() + "\\inner\n";
  bk::engine::run_delete_pass(walk);
  EXPECT_TRUE(bktest::exists(rig.destination.base() + "\\top.txt"));
  EXPECT_TRUE(bktest::exists(outside + "\\keep.txt"));
  EXPECT_FALSE(bktest::exists(rig.destination.base() + "\\inner"));
}

// Both lines lead to the sibling once the dots are resolved. "P:\..\s" becomes Q:\<u>\..\s, which
// is Q:\s, and "P:\<source>\..\..\s" becomes Q:\<u>\<source>\..\..\s, again Q:\s. As neither
// folder exists at the source, a mirror run that accepted them would delete there.
TEST(EngineSafety, MirrorGroupOfALostFolderNamedWithDotsDeletesNothing) {
  EngineRig rig;
  const std::string sibling = rig.drives.fresh_folder('Q');
  rig.make_file(sibling + "\\keep.txt", "keep", 1);
  std::string lines;
  bk::store::append_file_line(lines, "P:\\..\\" + sibling.substr(3) + "\tkeep.txt", '2', 4);
  bk::store::append_file_line(lines, "P:\\" + rig.source.substr(3) + "\\..\\..\\" +
                                         sibling.substr(3) + "\tkeep.txt", '2', 4);
  rig.append_raw_lines('2', lines);
  rig.run_backup();
  EXPECT_EQ(bktest::read_file(sibling + "\\keep.txt"), "keep");
  // Each refused line is reported once and stays in the list, so refusal loses no registration.
  EXPECT_EQ(rig.report_lines().size(), 2u);
  EXPECT_EQ(rig.list_lines('2').size(), 2u);
}

TEST(EngineSafety, DestinationFolderEndingInALoneLeadByteReachesNoSibling) {
  // Q:\<u>\BK followed by 0x95, the lead byte of 表 (95 5C): joined to "\<source>\gone" it
  // names the sibling Q:\<u>\BK表<source>\gone.
  EngineRig rig;
  const std::string parent = rig.drives.fresh_folder('Q');
  bk::engine::Destination odd;
  odd.drive = 'Q';
  odd.folder = parent.substr(3) + "\\BK\x95";
  const std::string lost_field = rig.source + "\\gone";
  // odd.base() ends in 95 and the text joined to it starts with the backslash 5C, so the two bytes
  // merge into one character and the separator disappears.
  const std::string sibling = odd.base() + lost_field.substr(2);
  const std::string sibling_name = parent + "\\BK表";
  // Holds only if the literal is compiled to the bytes 95 5C. With another encoding the file below
  // would lie in an unrelated folder, and its survival would prove nothing.
  ASSERT_EQ(sibling.substr(0, sibling_name.size()), sibling_name);
  rig.make_file(sibling + "\\keep.txt", "keep", 1);

  // The engine called directly with a mirror list whose folder is lost.
  std::string lines;
  bk::store::append_file_line(lines, lost_field + "\tkeep.txt", '2', 4);
  // run_list reads its work from the run state, so destination, type, mode and list are all filled
  // in here, in place of what a whole run would set up.
  rig.run.current = odd;
  rig.run.type_digit = '2';
  rig.run.mode = bk::engine::EngineMode::kMirror;
  rig.run.list = bk::store::make_list_text(lines);
  bk::engine::run_list(rig.run, rig.services);
  EXPECT_EQ(bktest::read_file(sibling + "\\keep.txt"), "keep");

  // The delete pass given the sibling itself.
  bk::engine::ListWalk walk(rig.run, rig.services);
  // Even if an earlier step had let this path through, the delete pass must refuse it on its own.
  walk.deleted_folders = sibling + "\n";
  bk::engine::run_delete_pass(walk);
  EXPECT_EQ(bktest::read_file(sibling + "\\keep.txt"), "keep");
}

TEST(EngineSafety, FolderChecksRefuseAPartEndingInALoneLeadByteOrHoldingAColon) {
  struct Case {
    const char* folder;  // a destination folder name
    bool safe;
  } cases[] = {
      {"BK", true},
      {"BK\\表", true},          // 95 5C: the backslash is a trail byte
      {"BK表", true},
      {"BK\x95", false},
      {"BK\x95\\x", true},      // "BK表x": one part with a whole character
      {"a\\BK\x95", false},
      {"\x81", false},
      {"..", false},
      {":", false},              // a colon names a drive or a stream of another file
      {"BK\\z:w", false},
  };
  for (const Case& c : cases) {
    bk::engine::Destination destination;
    destination.drive = 'Q';
    destination.folder = c.folder;
    EXPECT_EQ(bk::engine::destination_folder_is_safe(destination), c.safe) << c.folder;
    EXPECT_EQ(bk::engine::folder_field_is_safe(std::string("C:\\") + c.folder), c.safe)
        << c.folder;
  }
  EXPECT_FALSE(bk::engine::name_is_safe("x\x95"));
  EXPECT_TRUE(bk::engine::name_is_safe("x\x95\x40"));
  EXPECT_FALSE(bk::engine::name_is_safe("z:w"));  // the stream w of the file z
}

TEST(EngineSafety, LinePartsEndingInALoneLeadByteAreReportedAndKept) {
  for (char type : {'1', '2'}) {
    EngineRig rig;
    // The tail of a list line: a tab, the type digit and a size of 13 digits, here 1.
    const std::string size = std::string("\t") + type + "0000000000001\n";
    const std::vector<std::string> damaged = {
        "2" + rig.source + "\\BK\x95\tx.txt" + size,  // folder part
        "2" + rig.source + "\tx\x95" + size,            // name
    };
    std::string raw;
    for (const std::string& line : damaged) raw += line;
    rig.append_raw_lines(type, raw);
    // Read back after sorting, since the damaged lines may have changed places when the list was
    // saved.
    const std::string before = rig.list_bytes(type);
    rig.run_backup();
    EXPECT_EQ(rig.list_bytes(type), before) << type;
    EXPECT_EQ(rig.report_lines().size(), damaged.size()) << type;
    // "(PGM)" marks a refusal by the program itself, as opposed to "(SYS)" for an error from the
    // system.
    for (const std::string& line : rig.report_lines()) EXPECT_EQ(line.substr(0, 5), "(PGM)");
  }
}

// Times count in units of 100 ns, so 10,000,000 make a second. The limit itself is already a
// difference: FAT32 accepts 19,999,999 and rejects 20,000,000 (2 seconds), exFAT accepts 99,999
// and rejects 100,000 (10 ms). NTFS and ext4 must match exactly, and the file system's name is
// matched without regard to case.
TEST(EngineSafety, WriteTimesCompareAtTheDestinationVolumesResolution) {
  const bk::platform::FileTime second = 10'000'000;
  struct Case {
    const char* file_system;
    bk::platform::FileTime difference;
    bool same;
  } cases[] = {
      {"NTFS", 0, true},           {"NTFS", 1, false},          {"ext4", 1, false},
      {"FAT32", 0, true},          {"FAT32", 2 * second - 1, true},
      {"FAT32", 2 * second, false}, {"FAT", second, true},       {"FAT16", second, true},
      {"exFAT", 99'999, true},     {"exFAT", 100'000, false},   {"exfat", 50'000, true},
  };
  for (const Case& c : cases) {
    const bk::platform::FileTime resolution = write_time_resolution(c.file_system);
    const bk::platform::FileTime base = bktest::kSomeTime;
    EXPECT_EQ(same_write_time(base, base + c.difference, resolution), c.same)
        << c.file_system << " " << c.difference;
    // The reverse order must give the same answer, whether the copy or its source carries the
    // later time.
    EXPECT_EQ(same_write_time(base + c.difference, base, resolution), c.same)
        << c.file_system << " " << c.difference;
  }
}

}  // namespace
}  // namespace bkengine
