// The destination table file on disk: load, save, reset, missing files and failed writes.
#include "store/destination_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_folder_fixture.h"

namespace bk::store {
namespace {

// Runs the table's load, save, read and reset functions against real files, comparing fields after
// reading and raw bytes after writing. A missing and an unreadable file both leave the initial
// content in the table; only the result of read_destination_table tells them apart, so a caller
// that means to save must look at it. kNine is the reference text: the current destination, then
// three lists each closed by "*", then the option digit.
const std::string kNine = "E:\\鏡\nE:\\鏡\nF:\\写\n*\nE:\\鏡\n*\nE:\\鏡 > F:\\写\n*\n0\n";

class DestinationTableFileTest : public testing::DataFolderTest {};

TEST_F(DestinationTableFileTest, LoadsAndSavesByteForByte) {
  // The same table as kNine with CRLF line ends. Loading drops the CR and saving writes LF alone,
  // so the file on disk ends up equal to kNine.
  put(kDestinationTableFile, "E:\\鏡\r\nE:\\鏡\r\nF:\\写\r\n*\r\nE:\\鏡\r\n*\r\nE:\\鏡 > F:\\写\r\n*\r\n0\r\n");
  const DestinationTable t = load_destination_table();
  EXPECT_EQ(t.current, "E:\\鏡");
  EXPECT_EQ(t.links, std::vector<std::string>{"E:\\鏡 > F:\\写"});
  platform::ErrorCode error = 0;
  ASSERT_TRUE(save_destination_table(t, error)) << error;
  EXPECT_EQ(bytes_of(kDestinationTableFile), kNine);
  EXPECT_EQ(temporaries_in(kDataFolder), std::vector<std::string>{});
}

TEST_F(DestinationTableFileTest, MissingFileReadsAsInitialContent) {
  const DestinationTable t = load_destination_table();
  EXPECT_TRUE(t.current.empty());
  EXPECT_TRUE(t.destinations.empty() && t.power_off.empty() && t.links.empty());
  // With no file to read, the option is 1 and not 0, matching the last line of the initial
  // content.
  EXPECT_EQ(t.eml_option, 1);
  EXPECT_EQ(read_current_destination(), "");
  EXPECT_EQ(format_destination_table(t), kInitialDestinationTable);
}

TEST_F(DestinationTableFileTest, ReadSaysWhetherTheFileWasReadMissingOrUnreadable) {
  DestinationTable t;
  platform::ErrorCode error = 0;
  put(kDestinationTableFile, kNine);
  EXPECT_EQ(read_destination_table(t, error), TableRead::kRead);
  EXPECT_EQ(t.power_off, std::vector<std::string>{"E:\\鏡"});
  EXPECT_EQ(t.eml_option, 0);

  ASSERT_TRUE(platform::delete_file(kDestinationTableFile, error));
  // A leftover entry is planted so that the next check shows the read clears the table it is
  // given, even when there is no file.
  t.power_off = {"stale"};
  EXPECT_EQ(read_destination_table(t, error), TableRead::kMissing);
  EXPECT_EQ(format_destination_table(t), kInitialDestinationTable);
  // A missing folder on the way counts as a missing file, not as an unreadable one.
  EXPECT_EQ(read_destination_table(t, error, "NoSuchFolder\\ToDrive.txt"), TableRead::kMissing);
}

TEST_F(DestinationTableFileTest, TableThatExistsButCannotBeReadIsNeverTakenAsMissing) {
  // A folder where the file should be: it is there, and it cannot be read.
  platform::ErrorCode error = 0;
  ASSERT_TRUE(platform::create_folder_path(kDestinationTableFile, error));
  put(std::string(kDestinationTableFile) + "\\inside", kNine);
  DestinationTable t;
  t.destinations = {"stale"};
  // Reset so that the code checked below can only come from the read.
  error = 0;
  EXPECT_EQ(read_destination_table(t, error), TableRead::kUnreadable);
  EXPECT_EQ(error, platform::kErrorAccessDenied);
  // What the caller gets to go on with is the initial content, never a half-read table.
  EXPECT_EQ(format_destination_table(t), kInitialDestinationTable);
  // The older load still reads it as the initial content, as before.
  EXPECT_EQ(format_destination_table(load_destination_table()), kInitialDestinationTable);
}

TEST_F(DestinationTableFileTest, ReadsOnlyTheCurrentDestination) {
  // The first line ends in CRLF and the second in LF; the CR must not become part of the
  // destination.
  put(kDestinationTableFile, "F:\\写\r\nE:\\鏡\n*\n*\n*\n1\n");
  EXPECT_EQ(read_current_destination(), "F:\\写");
  // A "*" on the first line stands for no current destination and reads as an empty text.
  put(kDestinationTableFile, "*\nE:\\鏡\n*\n*\n*\n1\n");
  EXPECT_EQ(read_current_destination(), "");
}

TEST_F(DestinationTableFileTest, ResetWritesTheTenInitialBytes) {
  put(kDestinationTableFile, kNine);
  platform::ErrorCode error = 0;
  ASSERT_TRUE(reset_destination_table(error));
  // Five lines of one character and one LF each make the ten bytes.
  EXPECT_EQ(bytes_of(kDestinationTableFile), "*\n*\n*\n*\n1\n");
}

TEST_F(DestinationTableFileTest, FailedSaveIsReportedAndKeepsThePreviousFile) {
  put(kDestinationTableFile, kNine);
  block_rewrites_of(kDestinationTableFile);
  // A default table would be written as the initial content, so finding kNine afterwards shows
  // that the failed save changed nothing.
  DestinationTable t;
  platform::ErrorCode error = 0;
  EXPECT_FALSE(save_destination_table(t, error));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(bytes_of(kDestinationTableFile), kNine);
}

TEST_F(DestinationTableFileTest, SaveIntoMissingDataFolderFails) {
  platform::ErrorCode error = 0;
  // Saving does not create the folder; the failure is reported with an error code instead.
  EXPECT_FALSE(save_destination_table(DestinationTable{}, error, "NoSuchFolder\\ToDrive.txt"));
  EXPECT_NE(error, 0u);
}

}  // namespace
}  // namespace bk::store
