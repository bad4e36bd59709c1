// The tree delete never reaches through a link: a junction or symbolic link inside the tree
// goes as a link (on Windows) or stops the delete (under Wine, which cannot remove one
// without acting on its target); the folder it points to stays byte for byte.
#include "platform/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/wide_names_win32.h"
#include "support/fixture_files.h"
#include "support/test_drives.h"
#include "support/wine_names_win32.h"

namespace {

using namespace bk::platform;

using bktest::from_utf8;
using bktest::under_wine;
using bktest::unix_name;

// Makes `link` a symbolic link to the folder `target`: under Wine on the Linux side (Wine
// has no link call of its own and shows a Unix link to a folder as a reparse point), on
// Windows with the system's call. False when the machine cannot.
bool make_folder_link(const std::string& link, const std::string& target) {
  std::wstring wide_link, wide_target;
  if (!to_wide(link, wide_link) || !to_wide(target, wide_target)) return false;
  if (!under_wine()) {
    constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    return CreateSymbolicLinkW(wide_link.c_str(), wide_target.c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged) != 0;
  }
  const std::string unix_link = unix_name(wide_link);
  const std::string unix_target = unix_name(wide_target);
  if (unix_link.empty() || unix_target.empty()) return false;
  std::wstring command = L"/bin/ln -s \"" + from_utf8(unix_target) + L"\" \"" + from_utf8(unix_link) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // A Unix child is not waited for through its handle: wait for the link to appear.
  for (int i = 0; i < 250; ++i) {
    if (GetFileAttributesW(wide_link.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(20);
  }
  return false;
}

class TreeDeleteLinks : public ::testing::Test {
 protected:
  bktest::TestDrives drives;
  std::string root = drives.fresh_folder('P');
  ErrorCode error = 0;
  std::string at(const std::string& relative) const { return root + "\\" + relative; }

  void SetUp() override {
    ASSERT_TRUE(bktest::write_file(at("outside\\keep.txt"), "keep"));
    ASSERT_TRUE(bktest::write_file(at("outside\\Caf?u00E9\\deep.txt"), "deep"));
    ASSERT_TRUE(create_folder_path(at("empty outside"), error));
    ASSERT_TRUE(bktest::write_file(at("tree\\a.txt"), "a"));
    ASSERT_TRUE(bktest::write_file(at("tree\\?uD55C\\b.txt"), "b"));
    ASSERT_TRUE(set_read_only(at("tree\\?uD55C\\b.txt"), true, error));
    if (!make_folder_link(at("tree\\link"), at("outside")) ||
        !make_folder_link(at("tree\\?uD55C\\empty link"), at("empty outside"))) {
      GTEST_SKIP() << "no folder links on this machine";
    }
  }

  void expect_outside_intact() {
    EXPECT_EQ(bktest::read_file(at("outside\\keep.txt")), "keep");
    EXPECT_EQ(bktest::read_file(at("outside\\Caf?u00E9\\deep.txt")), "deep");
    EXPECT_TRUE(folder_exists(at("empty outside")));
  }
};

TEST_F(TreeDeleteLinks, TheListingAndTheAttributesSayWhatIsALink) {
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder(at("tree"), entries, error)) << error;
  ASSERT_EQ(entries.size(), 3u);
  for (const FolderEntry& e : entries) {
    EXPECT_EQ(e.is_link, e.name == "link") << e.name;
    EXPECT_EQ(e.is_folder, e.name != "a.txt") << e.name;
  }
  FileInfo info;
  ASSERT_TRUE(file_info(at("tree\\link"), info, error));
  EXPECT_TRUE(info.is_link);
  EXPECT_TRUE(info.is_folder);
  ASSERT_TRUE(file_info(at("tree\\?uD55C"), info, error));
  EXPECT_FALSE(info.is_link);
}

TEST_F(TreeDeleteLinks, ATreeHoldingLinksNeverDeletesWhatTheyPointTo) {
  const bool deleted = delete_tree(at("tree"), error);
  expect_outside_intact();
  if (under_wine()) {
    // Wine's calls would act on the target; the delete stops at the first link it meets.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(error, kErrorAccessDenied);
    EXPECT_TRUE(path_exists(at("tree\\link")) || path_exists(at("tree\\?uD55C\\empty link")));
  } else {
    EXPECT_TRUE(deleted) << error;
    EXPECT_FALSE(path_exists(at("tree")));
  }
}

TEST_F(TreeDeleteLinks, ALinkNamedItselfGoesAsALinkOrStays) {
  const bool deleted = delete_tree(at("tree\\link"), error);
  expect_outside_intact();
  EXPECT_EQ(deleted, !under_wine()) << error;
  EXPECT_EQ(bktest::read_file(at("tree\\a.txt")), "a");
  const bool empty_deleted = delete_tree(at("tree\\?uD55C\\empty link"), error);
  EXPECT_EQ(empty_deleted, !under_wine()) << error;
  expect_outside_intact();
}

}  // namespace
