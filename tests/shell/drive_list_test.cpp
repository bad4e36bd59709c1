// The drive list from real (test) drives, and the drive box area that refreshes it.
#include "shell/drive_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_drives.h"

namespace bk::shell {
namespace {

TEST(DriveListTest, AnsweringDrivesWithTheirLabelsInLetterOrder) {
  bktest::TestDrives drives;
  VolumeLabels labels;
  labels['X' - 'A'] = "unplugged since";
  const std::vector<std::string> entries = refresh_drive_list(labels);
  const auto at = [&](const char* entry) {
    return std::find(entries.begin(), entries.end(), entry) - entries.begin();
  };
  ASSERT_LT(at("P:\\BKP"), static_cast<long>(entries.size()));
  EXPECT_EQ(at("Q:\\BKQ"), at("P:\\BKP") + 1);
  EXPECT_EQ(at("R:\\BKR"), at("P:\\BKP") + 2);
  for (const std::string& entry : entries) EXPECT_NE(entry.substr(0, 3), "X:\\");
  EXPECT_EQ(labels['P' - 'A'], "BKP");
  EXPECT_EQ(labels['R' - 'A'], "BKR");
  EXPECT_EQ(labels['X' - 'A'], "");
}

TEST(DriveListTest, TheDriveBoxAreaIsEnteredOnce) {
  struct Step {
    int u, x, y;
    bool entered;
  } steps[] = {
      {7, 21, 60, false},   // on the left bound
      {7, 22, 60, true},
      {7, 100, 60, false},  // still inside
      {7, 100, 69, false},
      {7, 100, 70, false},  // left at the bottom bound
      {7, 195, 50, true},
      {7, 196, 50, false},
      {7, 100, 49, false},
      {12, 37, 85, true},   // 3u < x < 28u, 7u < y < 10u at u = 12
      {12, 336, 85, false},
      {12, 335, 119, true},
      {12, 335, 120, false},
  };
  bool inside = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "u=" << s.u << " (" << s.x << ", " << s.y << ")");
    EXPECT_EQ(drive_box_entered(inside, s.u, s.x, s.y), s.entered);
  }
}

}  // namespace
}  // namespace bk::shell
