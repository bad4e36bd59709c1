// A fresh program folder with an empty BkList for each test, made the current directory so
// that the store's relative file names are used exactly as the programs use them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/files.h"
#include "store/file_names.h"
#include "support/program_folder.h"

namespace bk::store::testing {

inline constexpr char kTemplateContent[] = "TEMPLATE-BYTES-NEVER-KEPT";

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<bktest::ProgramFolder>();
    // The template exists as it does in a real installation; its bytes must never show up
    // in a rewritten file.
    put(kTemplateFile, kTemplateContent);
  }

  void TearDown() override { folder_.reset(); }

  static void put(const std::string& path, const std::string& content) {
    platform::ErrorCode error = 0;
    ASSERT_TRUE(platform::write_file(path, content, error)) << path << " error " << error;
  }

  // The whole file, or "<missing>" when it cannot be read.
  static std::string bytes_of(const std::string& path) {
    std::string content;
    platform::ErrorCode error = 0;
    if (!platform::read_file(path, content, error)) return "<missing>";
    return content;
  }

  // Makes every rewrite of `path` fail: the file beside it that a rewrite writes first is a
  // folder, and not an empty one, so that nothing can remove it on the way.
  static void block_rewrites_of(const std::string& path) {
    platform::ErrorCode error = 0;
    const std::string blocker = path + kRewriteSuffix;
    ASSERT_TRUE(platform::create_folder_path(blocker, error));
    put(blocker + "\\keep", "x");
  }

 private:
  std::unique_ptr<bktest::ProgramFolder> folder_;
};

}  // namespace bk::store::testing
