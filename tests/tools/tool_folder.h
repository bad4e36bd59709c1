// A fresh program folder for one tool test (the shared ProgramFolder, made current), with
// helpers that write and read files through the platform layer and list a folder whole.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/fixture_files.h"
#include "support/program_folder.h"

namespace bk::tools::testing {

class ToolFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = std::make_unique<bktest::ProgramFolder>(); }
  void TearDown() override { folder_.reset(); }

  // The program folder (no trailing backslash); BkList exists in it.
  std::string program_folder() const { return folder_->path(); }

  static void put(const std::string& relative, const std::string& content) {
    ASSERT_TRUE(bktest::write_file(relative, content)) << relative;
  }
  static void make_folder(const std::string& relative) {
    platform::ErrorCode error = 0;
    ASSERT_TRUE(platform::create_folder_path(relative, error)) << relative << " " << error;
  }
  static std::string get(const std::string& relative) {
    return bktest::exists(relative) ? bktest::read_file(relative) : "<missing>";
  }

  // Every entry of a folder: files with their content, folders as "<folder>".
  static std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::vector<platform::FolderEntry> entries;
    platform::ErrorCode error = 0;
    if (!platform::list_folder(folder, entries, error)) return files;
    for (const platform::FolderEntry& entry : entries) {
      files[entry.name] = entry.is_folder ? "<folder>" : get(folder + "\\" + entry.name);
    }
    return files;
  }

 private:
  std::unique_ptr<bktest::ProgramFolder> folder_;
};

}  // namespace bk::tools::testing
