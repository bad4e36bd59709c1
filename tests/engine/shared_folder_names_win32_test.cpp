// On Windows a lost mirror folder whose name differs from a kept one only in the case of
// full-width letters (ＤＩＲ, ｄｉｒ) is one destination folder: the delete pass keeps it.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

TEST(SharedFolderNamesWin32, LostFolderWithAFullWidthCaseTwinStays) {
  for (char kept_type : {'3', '5'}) {
    EngineRig rig;
    const std::string lost = rig.src("ＤＩＲ");
    rig.make_file(lost + "\\a.txt", "a", 1);
    rig.register_folder('3', lost);
    const std::string kept = rig.twin('R') + "\\ｄｉｒ";
    rig.make_file(kept + "\\b.txt", "b", 2);
    rig.register_folder(kept_type, kept);
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty()) << kept_type;
    ASSERT_EQ(bktest::read_file(rig.dst(lost + "\\a.txt")), "a") << kept_type;

    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_tree(lost, error));
    rig.run_backup();
    EXPECT_EQ(bktest::read_file(rig.dst(lost + "\\a.txt")), "a") << kept_type;
    EXPECT_EQ(bktest::read_file(rig.dst(kept + "\\b.txt")), "b") << kept_type;
  }
}

}  // namespace
}  // namespace bkengine
