// The native name of a drive-letter path, for tests that look at the Linux side of a test
// drive (links, names the drive map converts).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/drive_map_posix.h"

namespace bktest {

inline std::string native_of(const std::string& path) {
  std::string native;
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::to_native_path(path, native, error)) << path << " error " << error;
  return native;
}

}  // namespace bktest
