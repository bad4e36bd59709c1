// Fresh temporary folders, made and removed through the platform layer.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/path_parts.h"
#include "support/native_support.h"

namespace bktest {

// Creates a uniquely named folder under the system's temporary folder and deletes the whole tree
// when the object goes. A failed creation is recorded as a test failure, but the object still
// exists and keeps its path.
TempFolder::TempFolder() {
  path_ = bk::platform::join_path(system_temp_folder(), unique_name());
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::create_folder_path(path_, error)) << path_ << " error " << error;
}

TempFolder::~TempFolder() {
  bk::platform::ErrorCode error = 0;
  // The result is ignored, so a tree that cannot be deleted does not fail the test.
  bk::platform::delete_tree(path_, error);
}

std::string TempFolder::file(const std::string& name) const {
  return bk::platform::join_path(path_, name);
}

}  // namespace bktest
