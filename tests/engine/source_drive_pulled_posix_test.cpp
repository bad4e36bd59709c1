// A source disk pulled out during a run: the drive letter is taken from the drive map from
// the message pump, as the program would dispatch messages while the user unplugs it.
// Nothing of that drive is deleted or dropped afterwards, and one "(SYS)" line says so.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/drive_map_posix.h"

namespace bkengine {
namespace {

// The "(SYS)" line of a source drive that stopped answering.
std::string drive_silent_line(char letter) {
  return "(SYS)" + bk::platform::system_error_text(bk::platform::kErrorPathNotFound) +
         std::string(1, letter) + ":\\";
}

bool is_mirror(char type) { return type == '2' || type == '3'; }

// Registers `files` (paths) under `type`: one line per file for type '1', the folders
// holding them otherwise.
void register_all(EngineRig& rig, char type, const std::vector<std::string>& folders,
                  const std::vector<std::string>& files) {
  if (type == '1') {
    rig.register_files(type, files);
  } else {
    for (const std::string& folder : folders) rig.register_folder(type, folder);
  }
}

// A run during which drive P: leaves the drive map at the `pump`-th message pump; it is
// mapped again afterwards.
void run_pulling_p_at_pump(EngineRig& rig, int pump) {
  const std::string drive_folder = bk::platform::mapped_drive_folder('P');
  int pumps = 0;
  rig.on_pump = [&] {
    if (++pumps == pump) bk::platform::unmap_drive('P');
  };
  rig.run_backup();
  rig.on_pump = nullptr;
  bk::platform::map_drive('P', drive_folder);
}

TEST(SourceDrivePulled, LaterGroupsOfThePulledDriveAreKept) {
  for (char type : {'1', '2', '3', '4', '5'}) {
    EngineRig rig;
    const std::vector<std::string> folders = {rig.src("d1"), rig.src("d2"), rig.src("d3")};
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
      files.push_back(folder + "\\f.txt");
      rig.make_file(files.back(), folder, 1);
    }
    register_all(rig, type, folders, files);
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << type;

    // d1 is really deleted; the disk is pulled after its group (the first pump is the one
    // before the list).
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_tree(folders[0], error));
    run_pulling_p_at_pump(rig, 2);

    const std::vector<std::string> lines = rig.list_lines(type);
    ASSERT_EQ(lines.size(), 2u) << type;  // d1's line dropped, d2's and d3's kept
    EXPECT_EQ(lines[0].substr(1, folders[1].size() + 1), folders[1] + "\t") << type;
    EXPECT_EQ(lines[1].substr(1, folders[2].size() + 1), folders[2] + "\t") << type;
    EXPECT_EQ(bktest::exists(rig.dst(files[0])), !is_mirror(type)) << type;
    EXPECT_EQ(bktest::read_file(rig.dst(files[1])), folders[1]) << type;
    EXPECT_EQ(bktest::read_file(rig.dst(files[2])), folders[2]) << type;
    EXPECT_EQ(rig.report_lines(), std::vector<std::string>{drive_silent_line('P')}) << type;
  }
}

TEST(SourceDrivePulled, FilesOfAGroupAfterThePullAreKept) {
  // The disk goes during the copy of a changed a.txt; b.txt, deleted at the source before
  // the run, can then no longer be told from a file of a missing disk.
  for (char type : {'1', '2', '3', '4', '5'}) {
    EngineRig rig;
    const std::string folder = rig.src("dir");
    const std::string a = folder + "\\a.txt";
    const std::string b = folder + "\\b.txt";
    rig.make_file(a, "a", 1);
    rig.make_file(b, "b", 1);
    register_all(rig, type, {folder}, {a, b});
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << type;

    rig.make_file(a, "a changed", 2);
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_file(b, error));
    // The first pump is the one before the list, the second one the copy's first progress.
    run_pulling_p_at_pump(rig, 2);

    EXPECT_EQ(bktest::read_file(rig.dst(a)), "a changed") << type;  // its copy had begun
    EXPECT_EQ(bktest::read_file(rig.dst(b)), "b") << type;
    const std::vector<std::string> lines = rig.list_lines(type);
    ASSERT_EQ(lines.size(), 2u) << type;
    EXPECT_EQ(lines[1].substr(lines[1].size() - 20, 6), "b.txt\t") << type;
    EXPECT_EQ(rig.report_lines(), std::vector<std::string>{drive_silent_line('P')}) << type;
  }
}

TEST(SourceDrivePulled, DriveStaysSilentForTheRestOfTheRunEvenWhenItComesBack) {
  // Type '2' loses d1 for real; the disk is pulled after that group and plugged in again
  // before the type '4' list, whose e1 is really gone too: still nothing of P is dropped.
  EngineRig rig;
  for (const char* name : {"d1", "d2", "e1", "e2"}) rig.make_file(rig.src(name) + "\\f.txt", name, 1);
  rig.register_folder('2', rig.src("d1"));
  rig.register_folder('2', rig.src("d2"));
  rig.register_folder('4', rig.src("e1"));
  rig.register_folder('4', rig.src("e2"));
  rig.run_backup();
  ASSERT_TRUE(rig.report_lines().empty());

  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_tree(rig.src("d1"), error));
  ASSERT_TRUE(bk::platform::delete_tree(rig.src("e1"), error));
  const std::string list_4 = rig.list_bytes('4');
  const std::string drive_folder = bk::platform::mapped_drive_folder('P');
  int pumps_in_2 = 0;
  rig.on_pump = [&] {
    if (rig.run.type_digit == '2' && ++pumps_in_2 == 2) bk::platform::unmap_drive('P');
    if (rig.run.type_digit == '4') bk::platform::map_drive('P', drive_folder);
  };
  rig.run_backup();
  rig.on_pump = nullptr;
  bk::platform::map_drive('P', drive_folder);

  const std::vector<std::string> lines_2 = rig.list_lines('2');
  ASSERT_EQ(lines_2.size(), 1u);
  EXPECT_EQ(lines_2[0].substr(1, rig.src("d2").size()), rig.src("d2"));
  EXPECT_FALSE(bktest::exists(rig.dst_of("d1\\f.txt")));  // lost while the drive answered
  EXPECT_EQ(rig.list_bytes('4'), list_4);
  EXPECT_EQ(bktest::read_file(rig.dst_of("e1\\f.txt")), "e1");
  EXPECT_EQ(rig.report_lines(), std::vector<std::string>{drive_silent_line('P')});
}

}  // namespace
}  // namespace bkengine
