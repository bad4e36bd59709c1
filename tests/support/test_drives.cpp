// Fresh folders on the test drive letters and their removal at the end.
#include "support/test_drives.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/path_parts.h"
#include "support/temp_folder.h"

namespace bktest {

std::string TestDrives::root(char letter) { return std::string(1, letter) + ":\\"; }

std::string TestDrives::fresh_path(char letter) {
  std::string path = bk::platform::join_path(root(letter), unique_name());
  handed_out_.push_back(path);
  return path;
}

std::string TestDrives::fresh_folder(char letter) {
  std::string path = fresh_path(letter);
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::create_folder_path(path, error)) << path << " error " << error;
  return path;
}

}  // namespace bktest
