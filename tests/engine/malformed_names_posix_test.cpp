// Lines whose '?' starts no well-formed escape (written by another program's ANSI calls, or
// damaged) name no file: the run reports each with the system's text, keeps the line, and
// deletes nothing because of it, in every mode.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/drive_map_posix.h"
#include "platform/error_codes.h"

namespace bkengine {
namespace {

std::string native(const std::string& path) {
  std::string result;
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::to_native_path(path, result, error)) << path;
  return result;
}

TEST(MalformedNames, AreReportedKeptAndNeverTakenAsDeleted) {
  // A name that is only a '?', lower-case digits, an escape of a character code page 932
  // holds ('A'), a pair written as two escapes.
  const char* const names[] = {"a?b.txt", "x?u00e9.txt", "?u0041.txt", "?uD83D?uDE00.txt"};
  for (const char type : {'3', '4', '5'}) {
    SCOPED_TRACE(type);
    EngineRig rig;
    rig.make_file(rig.src("dir\\good.txt"), "good", 1);
    rig.register_folder(type, rig.src("dir"));
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty());
    ASSERT_EQ(bktest::read_file(rig.dst_of("dir\\good.txt")), "good");

    std::string lines;
    for (const char* name : names) lines += file_line(type, rig.src("dir"), name, 3);
    lines += file_line(type, rig.src("dir\\b?d"), "c.txt", 3);
    rig.append_raw_lines(type, lines);
    const std::vector<std::string> before = rig.list_lines(type);
    // Linux names that hold the same bytes: the copies a careless mapping would reach.
    for (const char* name : names) {
      std::ofstream(native(rig.dst_of("dir")) + "/" + name) << "copy";
    }
    rig.run_backup();

    std::vector<std::string> expected;
    const std::string text = bk::platform::system_error_text(bk::platform::kErrorInvalidName);
    for (const char* name : names) {
      expected.push_back("(SYS)" + text + rig.src("dir") + "\\" + name);
    }
    const std::vector<std::string> report = rig.report_lines();
    for (const std::string& line : expected) {
      EXPECT_NE(std::find(report.begin(), report.end(), line), report.end())
          << line << "\n" << ::testing::PrintToString(report);
    }
    EXPECT_EQ(rig.list_lines(type), before);
    EXPECT_EQ(bktest::read_file(rig.dst_of("dir\\good.txt")), "good");
    for (const char* name : names) {
      std::ifstream copy(native(rig.dst_of("dir")) + "/" + name);
      std::string content;
      copy >> content;
      EXPECT_EQ(content, "copy") << name;
    }
  }
}

}  // namespace
}  // namespace bkengine
