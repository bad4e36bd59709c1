// Staged copies that fail: sources that cannot be read among copies that succeed give
// their "(SYS)" lines in list order, the lines a run copying one file at a time gives.
// Permissions are real (chmod; as root the test thread and the copy threads it starts
// give up the capabilities that pass over them).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine_rig.h"
#include "support/permissions_posix.h"

namespace bkengine {
namespace {

using bktest::PermissionsApply;
using bktest::set_mode;

TEST(CopyStageFailures, UnreadableSourcesAreReportedInListOrderAsOneAtATime) {
  EngineRig rig;
  std::vector<std::string> files, locked;
  for (int i = 0; i < 60; ++i) {
    files.push_back(rig.src("u\\f" + std::to_string(100 + i) + ".txt"));
    rig.make_file(files.back(), std::string(1000 + i, 'x'), i);
    if (i % 7 == 3) locked.push_back(files.back());
  }
  rig.register_folder('4', rig.src("u"));
  const std::string list_before = rig.list_bytes('4');

  std::vector<std::string> report[2];
  for (const int threads : {0, 4}) {
    PermissionsApply permissions;
    if (!permissions.active()) GTEST_SKIP() << "cannot give up the permission override";
    for (const std::string& file : locked) set_mode(file, 0);
    rig.run.copy_threads = threads;
    rig.run_backup();
    for (const std::string& file : locked) set_mode(file, 0644);
    report[threads == 0 ? 0 : 1] = rig.report_lines();
    for (const std::string& file : files) {
      const bool is_locked = std::find(locked.begin(), locked.end(), file) != locked.end();
      EXPECT_EQ(bktest::exists(rig.dst(file)), !is_locked) << threads << " " << file;
    }
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_tree(rig.destination.base(), error)) << error;
    ASSERT_TRUE(bktest::write_file(rig.list_file('4'), list_before));
  }
  ASSERT_GE(report[0].size(), locked.size());  // each locked file's line at least
  EXPECT_EQ(report[1], report[0]);
}

}  // namespace
}  // namespace bkengine
