// Paths of any length in a drop and its folder scan: every file and folder the platform layer
// reaches is registered whatever its length, and a folder that cannot be listed is reported
// and kept as a folder-only line, never taken as empty. Permissions are real (chmod); as
// root, the calling thread gives up the capabilities that pass over them for the test.
#include <sys/stat.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/drive_map_posix.h"
#include "platform/error_codes.h"
#include "platform/last_error.h"
#include "registration/registration_rig.h"
#include "support/permissions_posix.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;

using bktest::PermissionsApply;
using bktest::set_mode;

// `parent` + "\" + folders of 40 'n' (and a shorter last one) that make the path `length`
// bytes: a Linux name holds at most 255 bytes, a path any number of them. `length` must
// leave room for at least one more part after `parent` (a path ending in a backslash names
// nothing a drop gives, and is refused).
std::string path_of_length(const std::string& parent, std::size_t length) {
  std::string path = parent;
  while (path.size() < length) {
    const std::size_t room = length - path.size() - 1;
    path += "\\" + std::string(room > 41 ? 40 : room, 'n');
  }
  return path;
}

TEST(FolderScanLimits, AFolderThatCannotBeListedIsReportedAndKeptAsAFolderOnlyLine) {
  // 257 bytes made the old search pattern "\*.*" too long; 400 and 1,000 are past every
  // old limit. Each folder exists and is a folder, but gives no read permission.
  for (const std::size_t length : {64u, 257u, 400u, 1000u}) {
    SCOPED_TRACE(length);
    RegistrationRig rig;
    const std::string folder = path_of_length(rig.source, length);
    rig.make_folder(folder);
    rig.make_file(folder + "\\inside.txt");
    set_mode(folder, 0);
    {
      PermissionsApply permissions;
      ASSERT_TRUE(permissions.active());
      ASSERT_EQ(rig.drop('2', {folder}), DropOutcome::kMergePending);
    }
    set_mode(folder, 0755);
    EXPECT_EQ(rig.report(), today_header() + "(SYS)" +
                                bk::platform::system_error_text(
                                    bk::platform::kErrorAccessDenied) +
                                folder + "\\\n");
    EXPECT_EQ(rig.drop_lines(), folder_line(folder, '2'));
    EXPECT_EQ(rig.state.list_screen.work.drop_errors, 1);
  }
}

TEST(FolderScanLimits, FilesAndFoldersPastTheOldLimitAreRegistered) {
  RegistrationRig rig;
  const std::string parent = path_of_length(rig.source, 250);
  const std::string sub = parent + "\\sub_long_name";        // 264 bytes
  const std::string long_file = parent + "\\file_long.txt";  // 264 bytes
  const std::string deep = path_of_length(sub, 1000);
  rig.make_folder(deep);
  rig.make_file(long_file, "xyz");
  rig.make_file(deep + "\\d.txt", "1234");

  ASSERT_EQ(rig.drop('3', {parent}), DropOutcome::kMergePending);
  EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile) && rig.report() != today_header())
      << rig.report();
  const std::vector<std::string> lines = split_lines(rig.drop_lines());
  const auto holds = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line.substr(0, line.size() - 1)) != lines.end();
  };
  EXPECT_TRUE(holds(file_line(parent, "file_long.txt", '3', 3))) << rig.drop_lines();
  EXPECT_TRUE(holds(file_line(deep, "d.txt", '3', 4))) << rig.drop_lines();
  EXPECT_TRUE(holds(folder_line(sub, '3'))) << rig.drop_lines();
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, 0);
  EXPECT_EQ(rig.state.list_screen.work.list.record_width, static_cast<int>(deep.size()) + 6 + 20);
}

TEST(FolderScanLimits, ADroppedFileOfAnyLengthIsRegistered) {
  for (const std::size_t length : {259u, 260u, 261u, 400u, 1000u}) {
    SCOPED_TRACE(length);
    RegistrationRig rig;
    const std::string folder = path_of_length(rig.source, length - 6);
    const std::string file = folder + "\\a.txt";
    ASSERT_EQ(file.size(), length);
    rig.make_folder(folder);
    rig.make_file(file, "12");
    ASSERT_EQ(rig.drop('1', {file}), DropOutcome::kMergePending);
    EXPECT_EQ(rig.drop_lines(), file_line(folder, "a.txt", '1', 2));
    EXPECT_EQ(rig.state.list_screen.work.drop_errors, 0);
  }
}

}  // namespace
}  // namespace bkreg
