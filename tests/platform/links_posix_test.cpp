// Symbolic links on the native layer: the listing and the attributes say what is a link,
// and no write of the layer goes through one to what it points at.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/copy.h"
#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "support/fixture_files.h"
#include "support/native_path_posix.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;
using bktest::TestDrives;

using bktest::native_of;

// Each test gets two fresh folders. The links sit in `tree` beside one plain file, and what they
// point at sits in `outside`, so anything that reaches through a link shows up as a change there.
// `drives` is declared first because the initialisers of both folders call it.
class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bktest::write_file(outside + "\\target.txt", "outside", bktest::kSomeTime));
    ASSERT_TRUE(bktest::write_file(outside + "\\sub\\deeper.txt", "deeper"));
    ASSERT_TRUE(bktest::write_file(tree + "\\plain.txt", "plain", bktest::kSomeTime));
    link(outside, "folder link");
    link(outside + "\\target.txt", "file link");
    // symlink() does not check its target, so this link is made although nothing exists at the
    // other end.
    link(outside + "\\never made.txt", "dangling link");
  }

  // `name` is joined on as it stands, without native_of, so it must already be in native spelling.
  // A failed assert here leaves only this helper, but gtest then skips the test body.
  void link(const std::string& target, const std::string& name) {
    ASSERT_EQ(symlink(native_of(target).c_str(), (native_of(tree) + "/" + name).c_str()), 0);
  }

  TestDrives drives;
  std::string outside = drives.fresh_folder('Q');
  std::string tree = drives.fresh_folder('P');
  ErrorCode error = 0;
};

TEST_F(LinksTest, ListingAndAttributesTellLinksFromWhatTheyPointAt) {
  struct Expected {
    const char* name;
    bool is_link;
    bool is_folder;
    // For a link this is the target's size: "file link" reports the 7 bytes of "outside". Folders
    // and a missing target give 0.
    std::uint64_t size;
  } cases[] = {
      {"plain.txt", false, false, 5},
      {"folder link", true, true, 0},
      {"file link", true, false, 7},
      {"dangling link", true, false, 0},
  };
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder(tree, entries, error)) << error;
  ASSERT_EQ(entries.size(), 4u);
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.name);
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const FolderEntry& e) { return e.name == c.name; });
    // Must stop the test, since `found` is dereferenced next.
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->is_link, c.is_link);
    EXPECT_EQ(found->is_folder, c.is_folder);
    EXPECT_EQ(found->size, c.size);
    FileInfo info;
    // A link to nothing is still there: it is not a missing file.
    ASSERT_TRUE(file_info(tree + "\\" + c.name, info, error)) << error;
    EXPECT_EQ(info.is_link, c.is_link);
    EXPECT_EQ(info.is_folder, c.is_folder);
    EXPECT_EQ(info.size, c.size);
  }
}

TEST_F(LinksTest, CopiesAndAttributeChangesNeverGoThroughALink) {
  const std::string source = tree + "\\plain.txt";
  for (const char* name : {"file link", "dangling link", "folder link"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(copy_file(source, tree + "\\" + name, {}, nullptr, error));
    // Checked before set_read_only, which takes the same `error`.
    EXPECT_EQ(error, kErrorAccessDenied);
    EXPECT_FALSE(set_read_only(tree + "\\" + name, true, error));
    FileInfo info;
    ASSERT_TRUE(file_info(tree + "\\" + name, info, error));
    // The refused calls must not have replaced the link with a plain file either.
    EXPECT_TRUE(info.is_link);
  }
  EXPECT_EQ(bktest::read_file(outside + "\\target.txt"), "outside");
  // A copy that followed the dangling link would have created this file.
  EXPECT_FALSE(bktest::exists(outside + "\\never made.txt"));
  struct stat st {};
  ASSERT_EQ(stat(native_of(outside + "\\target.txt").c_str(), &st), 0);
  // A permission change made through "file link" would have cleared the target's owner write bit.
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  FileInfo info;
  ASSERT_TRUE(file_info(outside + "\\target.txt", info, error));
  EXPECT_EQ(info.write_time, bktest::kSomeTime);
}

TEST_F(LinksTest, DeletingALinkRemovesTheLinkOnly) {
  ASSERT_TRUE(delete_file(tree + "\\file link", error)) << error;
  ASSERT_TRUE(delete_file(tree + "\\dangling link", error)) << error;
  // delete_tree gets the folder link because a recursive delete is what could descend into
  // `outside`; deeper.txt would be lost if it did.
  ASSERT_TRUE(delete_tree(tree + "\\folder link", error)) << error;
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder(tree, entries, error));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "plain.txt");
  EXPECT_EQ(bktest::read_file(outside + "\\target.txt"), "outside");
  EXPECT_EQ(bktest::read_file(outside + "\\sub\\deeper.txt"), "deeper");
}

}  // namespace
