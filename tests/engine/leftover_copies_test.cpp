// Temporary copies an interrupted run left in a destination folder (~$bkN.tmp) are removed
// by a later run that works in that folder; copies of real files of such a name stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<bk::platform::FolderEntry> entries;
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::list_folder(folder, entries, error)) << folder;
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

void register_one(EngineRig& rig, char type, const std::string& folder,
                  const std::vector<std::string>& files) {
  if (type == '1') {
    rig.register_files(type, files);
  } else {
    rig.register_folder(type, folder);
  }
}

TEST(LeftoverCopies, LaterRunWorkingInTheFolderRemovesThem) {
  struct Case {
    char type;
    bool source_changed;
    bool removed;
  } cases[] = {
      {'2', false, true}, {'3', true, true}, {'4', false, true}, {'5', true, true},
      // A file list looks at no folder listing: it meets them when it writes an update.
      {'1', true, true},  {'1', false, false},
  };
  for (const Case& c : cases) {
    EngineRig rig;
    const std::string dir = rig.src("dir");
    const std::string a = dir + "\\a.txt";
    rig.make_file(a, "a", 1);
    register_one(rig, c.type, dir, {a});
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << c.type;
    // What an interrupted run leaves: two half-written copies.
    const std::string copies = rig.dst(dir);
    rig.make_file(copies + "\\~$bk1.tmp", "half", 5);
    rig.make_file(copies + "\\~$bk2.tmp", "half", 5);

    if (c.source_changed) rig.make_file(a, "a changed", 2);
    rig.run_backup();
    EXPECT_TRUE(rig.report_lines().empty()) << c.type;
    EXPECT_EQ(bktest::read_file(rig.dst(a)), c.source_changed ? "a changed" : "a") << c.type;
    const std::vector<std::string> expected =
        c.removed ? std::vector<std::string>{"a.txt"}
                  : std::vector<std::string>{"a.txt", "~$bk1.tmp", "~$bk2.tmp"};
    EXPECT_EQ(folder_names(copies), expected) << c.type << " " << c.source_changed;
  }
}

TEST(LeftoverCopies, CopyOfARealFileOfThatNameStays) {
  // The user's own ~$bk1.tmp is registered and backed up like any file; a second one of
  // the name pattern is registered in the group but was deleted at the source just now.
  for (char type : {'1', '2', '4'}) {
    EngineRig rig;
    const std::string dir = rig.src("dir");
    const std::string own = dir + "\\~$bk1.tmp";
    const std::string gone = dir + "\\~$bk7.tmp";
    const std::string a = dir + "\\a.txt";
    rig.make_file(own, "mine", 1);
    rig.make_file(gone, "mine too", 1);
    rig.make_file(a, "a", 1);
    register_one(rig, type, dir, {own, gone, a});
    rig.run_backup();
    ASSERT_EQ(bktest::read_file(rig.dst(own)), "mine") << type;
    // Up to date by its time, told apart by its content: a removed and copied again copy
    // would read "mine".
    rig.make_file(rig.dst(own), "the copy", 1);

    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_file(gone, error));
    rig.make_file(a, "a changed", 2);  // an update picks a temporary name beside ~$bk1.tmp
    rig.run_backup();
    EXPECT_TRUE(rig.report_lines().empty()) << type;
    EXPECT_EQ(bktest::read_file(rig.dst(own)), "the copy") << type;
    EXPECT_EQ(bktest::read_file(rig.dst(a)), "a changed") << type;
    // The differential and file lists keep the copy of the deleted one; the mirror
    // deletes it as the copy of a deleted file.
    EXPECT_EQ(bktest::exists(rig.dst(gone)), type != '2') << type;
    EXPECT_EQ(bktest::exists(rig.dst(dir + "\\~$bk2.tmp")), false) << type;
  }
}

}  // namespace
}  // namespace bkengine
