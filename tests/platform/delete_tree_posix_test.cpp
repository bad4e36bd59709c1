// The native tree delete never follows a symbolic link out of the tree it was given.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "support/fixture_files.h"
#include "support/native_path_posix.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;
using bktest::TestDrives;

using bktest::native_of;

// Builds a tree holding a link to a folder and a link to a file, plus a link that is itself the
// path to delete, all pointing into a folder on another drive letter. After both delete_tree calls
// the links must be gone and the files outside unchanged.
TEST(DeleteTreeLinks, LinksInsideAndAtTheTopGoButWhatTheyPointAtStays) {
  TestDrives drives;
  const std::string outside = drives.fresh_folder('Q');
  ASSERT_TRUE(bktest::write_file(outside + "\\only copy.txt", "keep"));
  ASSERT_TRUE(bktest::write_file(outside + "\\sub\\deeper.txt", "keep too"));
  const std::string native_outside = native_of(outside);

  const std::string tree = drives.fresh_folder('P');
  ASSERT_TRUE(bktest::write_file(tree + "\\a\\file.txt", "x"));
  const std::string native_tree = native_of(tree);
  // This link sits one level down, so the delete meets it during its walk and not as the path it
  // was given.
  ASSERT_EQ(symlink(native_outside.c_str(), (native_tree + "/a/folder link").c_str()), 0);
  const std::string file_target = native_outside + "/only copy.txt";
  ASSERT_EQ(symlink(file_target.c_str(), (native_tree + "/file link").c_str()), 0);
  const std::string top_link = drives.fresh_path('P');
  ASSERT_EQ(symlink(native_outside.c_str(), native_of(top_link).c_str()), 0);

  ErrorCode error = 0;
  ASSERT_TRUE(delete_tree(tree, error)) << error;
  EXPECT_FALSE(bktest::exists(tree));
  // Here the given path is the link itself, which must be removed without emptying the folder
  // behind it.
  ASSERT_TRUE(delete_tree(top_link, error)) << error;
  EXPECT_FALSE(bktest::exists(top_link));

  EXPECT_EQ(bktest::read_file(outside + "\\only copy.txt"), "keep");
  EXPECT_EQ(bktest::read_file(outside + "\\sub\\deeper.txt"), "keep too");
}

}  // namespace
