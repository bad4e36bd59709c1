// A fresh program folder with an empty BkList for each test, made the current directory so
// that the store's relative file names are used exactly as the programs use them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

  // Makes every rewrite of the existing file `path` fail while it still reads: a read-only
  // file is never replaced (Windows refuses it).
  static void block_rewrites_of(const std::string& path) {
    platform::ErrorCode error = 0;
    ASSERT_TRUE(platform::set_read_only(path, true, error)) << path << " error " << error;
  }

  // Names in `folder` ("" for the program folder) that start like a rewrite's temporary
  // file, "~bk": none may stay after a rewrite, whether it worked or not.
  static std::vector<std::string> temporaries_in(const std::string& folder) {
    std::vector<platform::FolderEntry> entries;
    platform::ErrorCode error = 0;
    EXPECT_TRUE(platform::list_folder(folder.empty() ? "." : folder, entries, error)) << error;
    std::vector<std::string> names;
    for (const platform::FolderEntry& e : entries) {
      if (e.name.compare(0, 3, "~bk") == 0) names.push_back(e.name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::unique_ptr<bktest::ProgramFolder> folder_;
};

}  // namespace bk::store::testing
