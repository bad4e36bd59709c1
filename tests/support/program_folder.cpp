// A temporary program folder made the current directory for the lifetime of a test.
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/system.h"
#include "support/native_support.h"

namespace bktest {

ProgramFolder::ProgramFolder() : previous_(current_folder()) {
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::create_folder_path(bklist(), error)) << bklist() << " error " << error;
  EXPECT_TRUE(bk::platform::set_current_folder(path())) << path();
}

ProgramFolder::~ProgramFolder() { bk::platform::set_current_folder(previous_); }

std::string ProgramFolder::bklist() const { return folder_.file("BkList"); }

}  // namespace bktest
