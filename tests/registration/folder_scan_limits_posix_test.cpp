// Paths at the system's length limit in a folder scan: folders that cannot be listed, and
// folders and files whose paths are too long to register (made natively, since the
// platform layer refuses to create them).
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/drive_map_posix.h"
#include "platform/error_codes.h"
#include "platform/last_error.h"
#include "registration/registration_rig.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;

// Native path of an ASCII path on a mapped drive.
std::filesystem::path native(const std::string& path) {
  std::string rest = path.substr(3);
  for (char& c : rest) if (c == '\\') c = '/';
  return std::filesystem::path(bk::platform::mapped_drive_folder(path[0])) / rest;
}

// `parent` + "\" + a name that makes the whole path `length` bytes.
std::string path_of_length(const std::string& parent, std::size_t length) {
  return parent + "\\" + std::string(length - parent.size() - 1, 'n');
}

std::string too_long_text() {
  return bk::platform::system_error_text(bk::platform::kErrorFilenameTooLong);
}

TEST(FolderScanLimits, AFolderThatCannotBeListedIsReportedAndKeptAsAFolderOnlyLine) {
  RegistrationRig rig;
  // 257 bytes: the folder itself is fine, its search pattern "\*.*" is past the limit.
  const std::string folder = path_of_length(rig.source, 257);
  std::filesystem::create_directories(native(folder));
  ASSERT_EQ(rig.drop('2', {folder}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.report(), today_header() + "(SYS)" + too_long_text() + folder + "\\\n");
  EXPECT_EQ(rig.drop_lines(), folder_line(folder, '2'));
  EXPECT_EQ(rig.state.drop_errors, 1);
}

TEST(FolderScanLimits, FilesAndFoldersPastTheLimitAreReportedAndNotRegistered) {
  RegistrationRig rig;
  const std::string parent = path_of_length(rig.source, 250);
  const std::string sub = parent + "\\sub_long_name";        // 264 bytes
  const std::string long_file = parent + "\\file_long.txt";  // 264 bytes
  std::filesystem::create_directories(native(sub));
  std::ofstream(native(long_file)) << "x";
  std::ofstream(native(parent + "\\a")) << "12";

  ASSERT_EQ(rig.drop('3', {parent}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(), file_line(parent, "a", '3', 2));
  EXPECT_EQ(rig.report(), today_header() + "(SYS)" + too_long_text() + long_file + "\n" +
                              "(SYS)" + too_long_text() + sub + "\\\n");
  EXPECT_EQ(rig.state.drop_errors, 2);
  EXPECT_EQ(rig.state.list.record_width, static_cast<int>(parent.size()) + 2 + 20);
}

}  // namespace
}  // namespace bkreg
