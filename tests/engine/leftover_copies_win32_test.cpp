// On Windows a leftover temporary copy that a running program still holds open cannot be
// deleted: it stays, the others go, and the run goes on with another name.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

TEST(LeftoverCopiesWin32, CopyStillOpenElsewhereStays) {
  for (char type : {'1', '2', '4'}) {
    EngineRig rig;
    const std::string dir = rig.src("dir");
    const std::string a = dir + "\\a.txt";
    rig.make_file(a, "a", 1);
    if (type == '1') {
      rig.register_files(type, {a});
    } else {
      rig.register_folder(type, dir);
    }
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << type;
    const std::string copies = rig.dst(dir);
    rig.make_file(copies + "\\~$bk1.tmp", "still written", 5);
    rig.make_file(copies + "\\~$bk2.tmp", "half", 5);
    // As another running copy holds its temporary file: no sharing of deletion.
    HANDLE open_copy = CreateFileA((copies + "\\~$bk1.tmp").c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open_copy, INVALID_HANDLE_VALUE) << type;

    rig.make_file(a, "a changed", 2);
    rig.run_backup();
    CloseHandle(open_copy);
    EXPECT_TRUE(rig.report_lines().empty()) << type;
    EXPECT_EQ(bktest::read_file(rig.dst(a)), "a changed") << type;
    EXPECT_EQ(bktest::read_file(copies + "\\~$bk1.tmp"), "still written") << type;
    EXPECT_FALSE(bktest::exists(copies + "\\~$bk2.tmp")) << type;
    EXPECT_FALSE(bktest::exists(copies + "\\~$bk3.tmp")) << type;
  }
}

}  // namespace
}  // namespace bkengine
