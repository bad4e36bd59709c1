// The folder scan under Wine over what Linux holds and Wine hands through: symbolic links to
// folders, which Wine lists as folders with a reparse point (loops back to the folder itself
// and to its parent among them), and names with bytes below 0x20. Both are made on the Linux
// side; on Windows the links are made with the system's call.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/error_codes.h"
#include "platform/last_error.h"
#include "platform/wide_names_win32.h"
#include "registration/registration_rig.h"
#include "support/wine_names_win32.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;

using bktest::from_utf8;
using bktest::under_wine;
using bktest::unix_name;

// Runs a Unix program under Wine and waits until `made` (a Windows path) exists.
bool run_unix(const std::wstring& program, const std::wstring& command,
              const std::wstring& made) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::wstring line = command;
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // A Unix child is not waited for through its handle: wait for what it makes.
  for (int i = 0; i < 250; ++i) {
    if (GetFileAttributesW(made.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(20);
  }
  return false;
}

// Makes `link` (a Windows path) a symbolic link whose target is the relative `target`.
bool make_folder_link(const std::string& link, const std::wstring& target) {
  std::wstring wide_link;
  bk::platform::ErrorCode error = 0;
  if (!bk::platform::to_wide_path(link, wide_link, error)) return false;
  if (!under_wine()) {
    constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    return CreateSymbolicLinkW(wide_link.c_str(), target.c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged) != 0;
  }
  const std::string unix_link = unix_name(wide_link);
  if (unix_link.empty()) return false;
  return run_unix(L"Z:\\bin\\ln", L"/bin/ln -s \"" + target + L"\" \"" + from_utf8(unix_link) +
                                      L"\"",
                  wide_link);
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string no_lf(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

TEST(FolderScanLinksWine, LinksToFoldersAreNotEnteredSoTheScanEndsWithEachFileOnce) {
  RegistrationRig rig;
  rig.make_file(rig.src("a\\f.txt"), "12");
  rig.make_file(rig.src("a\\sub\\g.txt"), "3");
  ASSERT_TRUE(make_folder_link(rig.src("a\\self"), L"."));
  ASSERT_TRUE(make_folder_link(rig.src("a\\up"), L".."));
  bk::platform::FileInfo info;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::file_info(rig.src("a\\self"), info, error));
  ASSERT_TRUE(info.is_folder && info.is_link) << "the link lists as a folder with a reparse point";

  ASSERT_EQ(rig.drop('3', {rig.src("a")}), DropOutcome::kMergePending);
  EXPECT_EQ(sorted(split_lines(rig.drop_lines())),
            sorted({no_lf(file_line(rig.src("a"), "f.txt", '3', 2)),
                    no_lf(file_line(rig.src("a\\sub"), "g.txt", '3', 1))}));
  EXPECT_EQ(rig.folder_list(), (std::vector<std::string>{rig.src("a"), rig.src("a\\sub")}));
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, 0);
}

// Wine lists a Linux name with a TAB as it is: no line is made of it, a "(SYS)" line with the
// invalid-name text tells it.
TEST(FolderScanLinksWine, ANameWithATabIsReportedNotRegistered) {
  if (!under_wine()) GTEST_SKIP() << "Windows holds no such name";
  RegistrationRig rig;
  rig.make_file(rig.src("d\\ok.txt"), "22");
  std::wstring folder;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::to_wide_path(rig.src("d"), folder, error));
  const std::string unix_folder = unix_name(folder);
  ASSERT_FALSE(unix_folder.empty());
  // Made in a folder of its own, then moved in: the folder appears once the name is there
  // (a W call cannot ask for the name itself, Wine refuses a path with a TAB).
  const std::wstring made = folder + L"\\m";
  ASSERT_TRUE(run_unix(L"Z:\\bin\\sh",
                       L"/bin/sh -c \"mkdir '" + from_utf8(unix_folder) + L"/tmp' && touch '" +
                           from_utf8(unix_folder) + L"/tmp/t\tab.txt' && mv '" +
                           from_utf8(unix_folder) + L"/tmp/t\tab.txt' '" +
                           from_utf8(unix_folder) + L"/' && mv '" + from_utf8(unix_folder) +
                           L"/tmp' '" + from_utf8(unix_folder) + L"/m'\"",
                       made));
  ASSERT_TRUE(RemoveDirectoryW(made.c_str()));

  ASSERT_EQ(rig.drop('2', {rig.src("d")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(), file_line(rig.src("d"), "ok.txt", '2', 2));
  EXPECT_EQ(rig.report(), today_header() + "(SYS)" +
                              bk::platform::system_error_text(bk::platform::kErrorInvalidName) +
                              rig.src("d") + "\\t\tab.txt\n");
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, 1);
}

}  // namespace
}  // namespace bkreg
