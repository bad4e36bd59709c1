// Lines whose '?' starts no well-formed escape (written by another program's ANSI calls, or
// damaged) name no file: the run reports each with the system's text, keeps the line, and
// deletes nothing because of it, in every mode.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/error_codes.h"

namespace bkengine {
namespace {

TEST(MalformedNames, AreReportedKeptAndNeverTakenAsDeleted) {
  // A lone '?', lower-case digits, an escape of a character code page 932 holds ('A'), a
  // pair written as two escapes, and a folder of such a name.
  const char* const names[] = {"a?b.txt", "x?u00e9.txt", "?u0041.txt", "?uD83D?uDE00.txt"};
  for (const char type : {'3', '4', '5'}) {
    SCOPED_TRACE(type);
    EngineRig rig;
    rig.make_file(rig.src("dir\\good.txt"), "good", 1);
    rig.make_file(rig.src("dir\\Caf?u00E9.txt"), "cafe", 1);
    rig.register_folder(type, rig.src("dir"));
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty());
    ASSERT_EQ(bktest::read_file(rig.dst_of("dir\\Caf?u00E9.txt")), "cafe");

    std::string lines;
    for (const char* name : names) lines += file_line(type, rig.src("dir"), name, 3);
    lines += file_line(type, rig.src("b?d"), "c.txt", 3);
    rig.append_raw_lines(type, lines);
    const std::vector<std::string> before = rig.list_lines(type);
    rig.run_backup();

    const std::string text = bk::platform::system_error_text(bk::platform::kErrorInvalidName);
    const std::vector<std::string> report = rig.report_lines();
    for (const char* name : names) {
      const std::string line = "(SYS)" + text + rig.src("dir") + "\\" + name;
      EXPECT_NE(std::find(report.begin(), report.end(), line), report.end())
          << line << "\n" << ::testing::PrintToString(report);
    }
    EXPECT_EQ(rig.list_lines(type), before);
    EXPECT_EQ(bktest::read_file(rig.dst_of("dir\\good.txt")), "good");
    EXPECT_EQ(bktest::read_file(rig.dst_of("dir\\Caf?u00E9.txt")), "cafe");
  }
}

}  // namespace
}  // namespace bkengine
