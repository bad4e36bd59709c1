// Deleting a destination on Windows: list files that a remaining destination names as the
// file system does (full-width letters without case) are the same files and stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_ask.h"
#include "shell/destination_handlers.h"
#include "store/data_folder_fixture.h"

namespace bk::shell {
namespace {

using testing::RecordingAsk;

class DestinationDeletionWin32Test : public store::testing::DataFolderTest {
 protected:
  ShellState state;
};

TEST_F(DestinationDeletionWin32Test, FullWidthLettersOfAnotherCaseKeepTheListFiles) {
  // E:\ＢＫ and E:\ｂｋ: the same folder and the same list files on Windows.
  state.table.destinations = {"E:\\ＢＫ", "E:\\ｂｋ"};
  state.volume_labels['E' - 'A'] = "USB";
  put("BkList\\EＢＫ1.ini", "2C:\\Docs\ta.txt\t10000000000005\n");
  RecordingAsk asked({1});
  EXPECT_TRUE(delete_destination(state, asked.ask(), "E:\\ＢＫ【USB】"));
  EXPECT_EQ(state.table.destinations, std::vector<std::string>{"E:\\ｂｋ"});
  EXPECT_EQ(bytes_of("BkList\\EＢＫ1.ini"), "2C:\\Docs\ta.txt\t10000000000005\n");
}

TEST_F(DestinationDeletionWin32Test, AnotherFullWidthNameLosesItsListFiles) {
  state.table.destinations = {"E:\\ＢＫ", "E:\\ＢＪ"};
  state.volume_labels['E' - 'A'] = "USB";
  put("BkList\\EＢＫ1.ini", "2C:\\Docs\ta.txt\t10000000000005\n");
  RecordingAsk asked({1});
  EXPECT_TRUE(delete_destination(state, asked.ask(), "E:\\ＢＫ【USB】"));
  EXPECT_EQ(bytes_of("BkList\\EＢＫ1.ini"), "<missing>");
}

}  // namespace
}  // namespace bk::shell
