// A line whose '?' starts no well-formed escape never reaches a Linux file whose name holds
// the same bytes: natively such a name is listed with its '?' escaped, and the line's copy
// path names no file, so the mirror's copies of that name stay.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/drive_map_posix.h"

namespace bkengine {
namespace {

std::string native(const std::string& path) {
  std::string result;
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::to_native_path(path, result, error)) << path;
  return result;
}

TEST(MalformedNames, LinuxFilesHoldingTheSameBytesAreNotTouched) {
  const char* const names[] = {"a?b.txt", "x?u00e9.txt", "?u0041.txt", "?uD83D?uDE00.txt"};
  for (const char type : {'3', '4', '5'}) {
    SCOPED_TRACE(type);
    EngineRig rig;
    rig.make_file(rig.src("dir\\good.txt"), "good", 1);
    rig.register_folder(type, rig.src("dir"));
    rig.run_backup();
    ASSERT_EQ(bktest::read_file(rig.dst_of("dir\\good.txt")), "good");
    std::string lines;
    for (const char* name : names) lines += file_line(type, rig.src("dir"), name, 3);
    rig.append_raw_lines(type, lines);
    for (const char* name : names) {
      std::ofstream(native(rig.dst_of("dir")) + "/" + name) << "copy";
    }
    rig.run_backup();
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
