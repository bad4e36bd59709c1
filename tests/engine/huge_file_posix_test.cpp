// A source file of 10^13 bytes or more, which the 13-digit size field cannot hold: kept
// out of the list and reported, never copied (a sparse file stands in for it).
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/engine_rig.h"
#include "platform/drive_map_posix.h"

namespace bkengine {
namespace {

void make_huge(const std::string& path) {
  std::string native;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::to_native_path(path, native, error));
  ASSERT_EQ(truncate(native.c_str(), 10'000'000'000'000LL), 0);
}

TEST(HugeFile, TooLargeForTheSizeFieldIsReportedAndLeftOut) {
  EngineRig rig;
  const std::string dir = rig.src("dir");
  rig.make_file(dir + "\\h", "small at first", 1);
  rig.register_folder('2', dir);
  rig.run_backup();
  const std::string before = rig.list_bytes('2');

  make_huge(dir + "\\h");
  rig.make_file(dir + "\\n", "", 2);
  make_huge(dir + "\\n");
  rig.run_backup();
  std::string too_large_h = bk::store::system_failed_line(
      bk::platform::system_error_text(bk::platform::kErrorFileTooLarge), dir + "\\h");
  std::string too_large_n = bk::store::system_failed_line(
      bk::platform::system_error_text(bk::platform::kErrorFileTooLarge), dir + "\\n");
  too_large_h.pop_back();
  too_large_n.pop_back();
  const std::vector<std::string> report = rig.report_lines();
  EXPECT_NE(std::find(report.begin(), report.end(), too_large_h), report.end());
  EXPECT_NE(std::find(report.begin(), report.end(), too_large_n), report.end());
  EXPECT_EQ(rig.list_bytes('2'), before);
  EXPECT_EQ(bktest::read_file(rig.dst(dir + "\\h")), "small at first");
  EXPECT_FALSE(bktest::exists(rig.dst(dir + "\\n")));
}

// A registered file (type 1, no folder check after it) that grew past the field: its update
// is refused the same way and the old copy and line stay.
TEST(HugeFile, RegisteredFileThatGrewTooLargeKeepsItsLineAndCopy) {
  EngineRig rig;
  const std::string file = rig.src("f");
  rig.make_file(file, "small at first", 1);
  rig.register_files('1', {file});
  rig.run_backup();
  const std::string before = rig.list_bytes('1');

  make_huge(file);
  rig.run_backup();
  std::string too_large = bk::store::system_failed_line(
      bk::platform::system_error_text(bk::platform::kErrorFileTooLarge), file);
  too_large.pop_back();
  const std::vector<std::string> report = rig.report_lines();
  EXPECT_NE(std::find(report.begin(), report.end(), too_large), report.end());
  EXPECT_EQ(rig.list_bytes('1'), before);
  EXPECT_EQ(bktest::read_file(rig.dst(file)), "small at first");
}

}  // namespace
}  // namespace bkengine
