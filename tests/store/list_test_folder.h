// A fresh program folder (with BkList) as the current directory for one test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace bk::store::testing {

// List file names are relative, so the current directory decides where they land. It belongs to
// the whole process, so these tests cannot run side by side in threads.
class ListTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("bk_list_test_" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_ / "BkList");
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Goes back first, because Windows does not delete a directory that is a process's current
    // one.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace bk::store::testing
