// A source folder that cannot be read is not a deleted folder: only "not found" and "path
// not found" mean gone. Permissions are real (chmod); when the test runs as root, the
// calling thread gives up the capabilities that pass over them for the test's lifetime.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/engine_rig.h"
#include "platform/drive_map_posix.h"
#include "platform/error_codes.h"
#include "support/permissions_posix.h"

namespace bkengine {
namespace {

using bktest::PermissionsApply;
using bktest::set_mode;

std::string sys_line(bk::platform::ErrorCode code, const std::string& path) {
  return "(SYS)" + bk::platform::system_error_text(code) + path;
}

TEST(UnreadableSource, FolderThatCannotBeReadKeepsItsLinesAndCopies) {
  struct Case {
    const char* what;
    bool parent_closed;  // the parent gives no search permission (else the folder itself)
  } cases[] = {
      {"parent without search permission", true},
      {"folder without any permission", false},
  };
  for (const Case& c : cases) {
    for (char type : {'1', '2', '3', '4', '5'}) {
      EngineRig rig;
      const std::string parent = rig.src("locked");
      const std::string folder = parent + "\\dir";
      const std::string a = folder + "\\a.txt";
      rig.make_file(a, "a", 1);
      if (type == '1') {
        rig.register_files(type, {a});
      } else {
        rig.register_folder(type, folder);
      }
      rig.run_backup();
      ASSERT_EQ(bktest::read_file(rig.dst(a)), "a");
      const std::string before = rig.list_bytes(type);

      const std::string closed = c.parent_closed ? parent : folder;
      {
        PermissionsApply permissions;
        if (!permissions.active()) GTEST_SKIP() << "cannot give up the permission override";
        set_mode(closed, 0);
        rig.run_backup();
        set_mode(closed, 0755);
      }
      EXPECT_EQ(rig.list_bytes(type), before) << c.what << " " << type;
      EXPECT_EQ(bktest::read_file(rig.dst(a)), "a") << c.what << " " << type;
      EXPECT_TRUE(bktest::exists(rig.list_file(type))) << c.what << " " << type;
      // A type '1' list tests the folder but does not list it: a folder that is there
      // answers for its files one by one.
      const bool per_file = type == '1' && !c.parent_closed;
      const std::vector<std::string> expected = {
          sys_line(bk::platform::kErrorAccessDenied, per_file ? a : folder + "\\")};
      EXPECT_EQ(rig.report_lines(), expected) << c.what << " " << type;
    }
  }
}

}  // namespace
}  // namespace bkengine
