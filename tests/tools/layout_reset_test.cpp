// The layout reset tool over a real program folder.
#include "tools/layout_reset.h"

#include <gtest/gtest.h>

#include <string>

#include "store/file_names.h"
#include "tools/tool_folder.h"

namespace bk::tools {
namespace {

// Runs the layout reset over several earlier states of the layout file and expects the same 51
// bytes each time: 3 for the first line and 8 times 6 for the rest. Snapshots of the data folder,
// taken before and after without the layout file, show that nothing else changed.
constexpr char kDefaults[] = "07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n";

class LayoutReset : public testing::ToolFolder {};

TEST_F(LayoutReset, WritesTheDefaultBytesWhateverTheFileHeld) {
  const char* befores[] = {
      "12\n00010\n00020\n00030\n00040\n00050\n00060\n00070\n00080",  // as endrun writes it
      "garbage",
      "",
      nullptr,  // no layout file at all
  };
  for (const char* before : befores) {
    put(store::kTemplateFile, "");
    put(store::kDestinationTableFile, "*\n*\n*\n*\n1\n");
    put("BkList\\EBK1.ini", "2C:\\a\tb\t10000000000001\n");
    if (before != nullptr) {
      put(store::kLayoutFile, before);
    } else {
      platform::ErrorCode error = 0;
      // The round before left a layout file behind, so it has to be deleted to test the missing
      // one.
      platform::delete_file(store::kLayoutFile, error);
    }
    auto others = snapshot(store::kDataFolder);
    // The layout file is meant to change, so it is taken out of both snapshots before they are
    // compared.
    others.erase("SizePos.txt");

    EXPECT_TRUE(run_layout_reset());
    EXPECT_EQ(get(store::kLayoutFile), kDefaults);
    EXPECT_EQ(get(store::kLayoutFile).size(), 51u);
    auto after = snapshot(store::kDataFolder);
    after.erase("SizePos.txt");
    EXPECT_EQ(after, others) << "other files changed";
  }
}

TEST_F(LayoutReset, WithoutDataFolderFailsQuietlyAndCreatesNothing) {
  platform::ErrorCode error = 0;
  // Fatal, because with the folder still there the checks below would test nothing.
  ASSERT_TRUE(platform::delete_tree(store::kDataFolder, error));
  EXPECT_FALSE(run_layout_reset());
  EXPECT_FALSE(platform::path_exists(store::kDataFolder));
}

}  // namespace
}  // namespace bk::tools
