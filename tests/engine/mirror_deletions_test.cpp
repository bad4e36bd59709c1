// A mirror's delete pass against the other lists of its destination: a lost folder's copy
// stays while any list of the same destination still backs up into it or below it.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

TEST(MirrorDeletions, LostFolderStaysWhileAnotherListOfTheDestinationRegistersItOrBelow) {
  struct Case {
    const char* what;
    char other_type;
    const char* other_folder;  // below the twin source folder on R:
    bool file_only;            // register the other folder's keep.txt under type '1'
    bool spared;
    bool keep_deleted = false;  // keep.txt goes at its source too
  } cases[] = {
      {"differential, same folder", '5', "dir", false, true},
      {"differential, subfolder", '4', "dir\\sub", false, true},
      {"single file in it", '1', "dir", true, true},
      // The file list runs first and drops the line; its copy is still the only one.
      {"single file in it, deleted at its source", '1', "dir", true, true, true},
      {"differential, everything deleted at its source", '5', "dir", false, true, true},
      {"other mirror, same folder", '2', "dir", false, true},
      {"folder with the same first bytes", '5', "dirx", false, false},
      {"parent folder only", '4', "", false, false},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    // The mirror list: P:\<u>\dir with a.txt.
    const std::string a = rig.src("dir\\a.txt");
    rig.make_file(a, "a", 1);
    rig.register_folder('3', rig.src("dir"));
    // The other list: R:\<u>\<folder> with keep.txt and old.txt.
    const std::string twin = rig.twin('R');
    const std::string other = c.other_folder[0] != '\0' ? twin + "\\" + c.other_folder : twin;
    rig.make_file(other + "\\keep.txt", "keep", 2);
    rig.make_file(other + "\\old.txt", "old", 3);
    if (c.file_only) {
      rig.register_files('1', {other + "\\keep.txt"});
    } else {
      rig.register_folder(c.other_type, other);
    }
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << c.what;
    ASSERT_EQ(bktest::read_file(rig.dst(a)), "a") << c.what;

    // old.txt goes at its source (the differential copy is now its only copy), and the
    // mirrored folder is lost.
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_file(other + "\\old.txt", error));
    if (c.keep_deleted) {
      ASSERT_TRUE(bk::platform::delete_file(other + "\\keep.txt", error));
    }
    ASSERT_TRUE(bk::platform::delete_tree(rig.src("dir"), error));
    rig.run_backup();

    EXPECT_TRUE(rig.list_lines('3').empty()) << c.what;  // the registration itself goes
    EXPECT_EQ(bktest::exists(rig.dst(a)), c.spared) << c.what;
    EXPECT_EQ(bk::platform::folder_exists(rig.dst(rig.src("dir"))), c.spared) << c.what;
    if (c.other_type == '5' || c.other_type == '4') {
      EXPECT_EQ(bktest::read_file(rig.dst(other + "\\old.txt")), "old") << c.what;
    }
    EXPECT_EQ(bktest::read_file(rig.dst(other + "\\keep.txt")), "keep") << c.what;
  }
}

TEST(MirrorDeletions, LostFileStaysWhileAnotherListOfTheDestinationCopiesOntoIt) {
  // P:\<u>\dir\old.txt under the mirror and R:\<u>\dir\<name> under another list share the
  // destination folder; both old.txt files go at their sources.
  struct Case {
    const char* what;
    char other_type;
    const char* other_name;
    bool spared;
  } cases[] = {
      {"differential, same file", '5', "old.txt", true},
      {"differential this folder, same file", '4', "old.txt", true},
      {"single file, same file", '1', "old.txt", true},
      {"differential, another file", '5', "new.txt", false},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    const std::string old_file = rig.src("dir\\old.txt");
    rig.make_file(rig.src("dir\\a.txt"), "a", 1);
    rig.make_file(old_file, "mirror's", 1);
    rig.register_folder('3', rig.src("dir"));
    const std::string other = rig.twin('R') + "\\dir\\" + c.other_name;
    rig.make_file(other, "other's", 2);
    if (c.other_type == '1') {
      rig.register_files('1', {other});
    } else {
      rig.register_folder(c.other_type, rig.twin('R') + "\\dir");
    }
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << c.what;

    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_file(old_file, error));
    if (std::string(c.other_name) == "old.txt") {
      ASSERT_TRUE(bk::platform::delete_file(other, error));
    }
    rig.run_backup();
    EXPECT_TRUE(rig.report_lines().empty()) << c.what;
    EXPECT_EQ(rig.list_lines('3').size(), 1u) << c.what;  // old.txt's line goes
    EXPECT_EQ(bktest::exists(rig.dst(old_file)), c.spared) << c.what;
    EXPECT_EQ(bktest::read_file(rig.dst_of("dir\\a.txt")), "a") << c.what;
  }
}

TEST(MirrorDeletions, OtherListThatCannotBeReadSparesEveryDeletion) {
  // A folder where the type '4' list file should be: it exists, so its registrations are
  // unknown, not absent.
  EngineRig rig;
  const std::string a = rig.src("dir\\a.txt");
  rig.make_file(a, "a", 1);
  rig.register_folder('3', rig.src("dir"));
  rig.run_backup();
  ASSERT_EQ(bktest::read_file(rig.dst(a)), "a");

  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(rig.list_file('4'), error));
  ASSERT_TRUE(bk::platform::delete_tree(rig.src("dir"), error));
  rig.run_backup();
  EXPECT_TRUE(rig.list_lines('3').empty());
  EXPECT_EQ(bktest::read_file(rig.dst(a)), "a");
  EXPECT_TRUE(bk::platform::folder_exists(rig.list_file('4')));

  // Once the list is readable again (here: gone), the deletion is carried out by the next
  // loss of the folder.
  ASSERT_TRUE(bk::platform::delete_tree(rig.list_file('4'), error));
  rig.make_file(a, "a", 1);
  rig.register_folder('3', rig.src("dir"));
  ASSERT_TRUE(bk::platform::delete_tree(rig.src("dir"), error));
  rig.run_backup();
  EXPECT_FALSE(bktest::exists(rig.dst(a)));
}

}  // namespace
}  // namespace bkengine
