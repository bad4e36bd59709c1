// The layout settings file on disk: read, write, defaults, missing files and failed writes.
#include "store/layout_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_folder_fixture.h"

namespace bk::store {
namespace {

// Writes layout files by hand or through write_layout and write_layout_defaults, then compares the
// bytes on disk or the values that read_layout and read_font_unit return. This function flattens a
// LayoutValues into a vector in the order of the file's lines, so one comparison covers the nine
// values.
std::vector<int> values_of(const LayoutValues& v) {
  return {v.font_unit,  v.home_left,   v.home_top,      v.list_left,   v.list_top,
          v.list_width, v.list_height, v.progress_left, v.progress_top};
}

// Font unit 7, and 77777 for a placement the file does not give in usable form.
const std::vector<int> kDefaults = {7, 77777, 77777, 77777, 77777, 77777, 77777, 77777, 77777};

class LayoutSettingsFileTest : public testing::DataFolderTest {};

TEST_F(LayoutSettingsFileTest, ReadsTheFile) {
  put(kLayoutFile, "12\n00740\n00230\n00666\n00312\n00588\n00416\n77777\n77777");
  EXPECT_EQ(values_of(read_layout()),
            (std::vector<int>{12, 740, 230, 666, 312, 588, 416, 77777, 77777}));
  put(kLayoutFile, "03\n1\n2\n3\n4\n5\n6\n7\n8");
  // A font unit of 03 is out of range and becomes 7, yet the eight placements are still taken.
  EXPECT_EQ(values_of(read_layout()), (std::vector<int>{7, 1, 2, 3, 4, 5, 6, 7, 8}));
  // Three lines instead of nine: nothing is taken, not even the valid font unit 12.
  put(kLayoutFile, "12\n1\n2\n");
  EXPECT_EQ(values_of(read_layout()), kDefaults);
}

TEST_F(LayoutSettingsFileTest, UnusableValuesAreReadAndWrittenBackAsDefaults) {
  // Blank and letter-only list size, negative home and progress positions: what a hand
  // edit or another editor's save can leave.
  put(kLayoutFile, "08\r\n-0020\r\n00100\r\n00300\r\n00200\r\n\r\nabc\r\n00050\r\n-0005\r\n");
  // Placements fall back in pairs: the home top of 100 is usable by itself, but goes to 77777
  // along with the negative left. The same happens to the progress left of 50 because of the -5
  // after it.
  const LayoutValues read = read_layout();
  EXPECT_EQ(values_of(read), (std::vector<int>{8, 77777, 77777, 300, 200, 77777, 77777, 77777,
                                               77777}));
  platform::ErrorCode error = 0;
  ASSERT_TRUE(write_layout(read, error)) << error;
  EXPECT_EQ(bytes_of(kLayoutFile), "08\n77777\n77777\n00300\n00200\n77777\n77777\n77777\n77777");
}

TEST_F(LayoutSettingsFileTest, MissingFileReadsAsDefaults) {
  EXPECT_EQ(values_of(read_layout()), kDefaults);
  EXPECT_EQ(read_font_unit(), 7);
}

// Needs just the first line, whereas read_layout gives defaults for a file this short. The range
// check is the same: 2 is too small and yields 7.
TEST_F(LayoutSettingsFileTest, FontUnitAloneReadsTheFirstLine) {
  put(kLayoutFile, "12\n");
  EXPECT_EQ(read_font_unit(), 12);
  put(kLayoutFile, "7\n");
  EXPECT_EQ(read_font_unit(), 7);
  put(kLayoutFile, "2\n");
  EXPECT_EQ(read_font_unit(), 7);
  put(kLayoutFile, "12\n00001\n");  // too short for the placements, enough for the unit
  EXPECT_EQ(read_font_unit(), 12);
}

// Two digits and a line feed, then eight times five digits and a line feed: 3 + 8 x 6 = 51 bytes.
TEST_F(LayoutSettingsFileTest, WritesTheFiftyOneDefaultBytes) {
  put(kLayoutFile, "12\n00001\n00002\n00003\n00004\n00005\n00006\n00007\n00008");
  platform::ErrorCode error = 0;
  ASSERT_TRUE(write_layout_defaults(error)) << error;
  EXPECT_EQ(bytes_of(kLayoutFile), "07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n");
}

TEST_F(LayoutSettingsFileTest, WritesNineValuesWithoutFinalLineFeed) {
  LayoutValues v;
  v.home_left = 740;
  // Zero is a real position and is written as 00000, not replaced by 77777.
  v.home_top = 0;
  platform::ErrorCode error = 0;
  ASSERT_TRUE(write_layout(v, error)) << error;
  const std::string written = bytes_of(kLayoutFile);
  EXPECT_EQ(written, "07\n00740\n00000\n77777\n77777\n77777\n77777\n77777\n77777");
  // One byte less than the default content, which ends with a line feed.
  EXPECT_EQ(written.size(), 50u);
  EXPECT_EQ(values_of(read_layout()), (std::vector<int>{7, 740, 0, 77777, 77777, 77777, 77777,
                                                        77777, 77777}));

  LayoutValues all{12, 1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(write_layout(all, error));
  EXPECT_EQ(bytes_of(kLayoutFile), "12\n00001\n00002\n00003\n00004\n00005\n00006\n00007\n00008");
  EXPECT_EQ(values_of(read_layout()), (std::vector<int>{12, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(LayoutSettingsFileTest, FailedWriteIsReportedAndKeepsThePreviousFile) {
  put(kLayoutFile, kDefaultLayoutContent);
  block_rewrites_of(kLayoutFile);
  platform::ErrorCode error = 0;
  // Sets just the font unit; the other members keep their defaults.
  EXPECT_FALSE(write_layout(LayoutValues{12}, error));
  EXPECT_NE(error, 0u);
  error = 0;
  EXPECT_FALSE(write_layout_defaults(error));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(bytes_of(kLayoutFile), kDefaultLayoutContent);
}

}  // namespace
}  // namespace bk::store
