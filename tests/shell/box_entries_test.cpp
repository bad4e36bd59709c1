// Box entries: the label in 【】, the link mark, the way back to the destination text, the
// dropped widths and the selection of the current destination.
#include "shell/box_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bk::shell {
namespace {

VolumeLabels labels_with(char letter, const std::string& label) {
  VolumeLabels labels;
  labels[letter - 'A'] = label;
  return labels;
}

TEST(BoxEntryTest, LabelInBracketsAndTheLinkMarkForTargetsOnly) {
  const std::vector<std::string> links = {"E:\\鏡 > F:\\写"};
  struct Case {
    const char* destination;
    char letter;
    std::string label;
    const char* expected;
  } cases[] = {
      {"E:\\鏡", 'E', "USB", "E:\\鏡【USB】"},          // a link source has no mark
      {"F:\\写", 'F', "USB", "F:\\写【USB】連動先"},
      {"F:\\写", 'E', "USB", "F:\\写【】連動先"},         // no label for F
      {"G:\\表", 'G', "ソフト", "G:\\表【ソフト】"},
      {"E:\\鏡2", 'E', "", "E:\\鏡2【】"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    EXPECT_EQ(box_entry(c.destination, labels_with(c.letter, c.label), links), c.expected);
  }
}

TEST(BoxEntryTest, CutBackToTheDestinationTextForLabelsOfAnyLength) {
  const std::vector<std::string> table = {"E:\\鏡", "E:\\鏡2", "F:\\写", "E:\\表"};
  struct Case {
    const char* entry;
    std::string label;  // of drive E and F alike
    const char* expected;
  } cases[] = {
      {"E:\\鏡【】", "", "E:\\鏡"},
      {"E:\\鏡【U】", "U", "E:\\鏡"},
      {"E:\\鏡2【USB】", "USB", "E:\\鏡2"},
      {"F:\\写【USB】連動先", "USB", "F:\\写"},
      {"F:\\写【】連動先", "", "F:\\写"},
      {"E:\\表【連動先】", "連動先", "E:\\表"},  // a label that reads like the mark
      {"F:\\写【ボリューム表示名ソ】連動先", "ボリューム表示名ソ", "F:\\写"},
      {"E:\\鏡【USB】", "USB2", "E:\\鏡"},   // label changed since the box was filled
      {"E:\\鏡2【USB】", "USBX", "E:\\鏡2"},  // a plain cut by 8 would give E:\鏡
      {"E:\\鏡3【USB】", "USB", ""},          // not in the table
      {"E:\\鏡", "", ""},                      // no brackets
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    VolumeLabels labels;
    labels['E' - 'A'] = c.label;
    labels['F' - 'A'] = c.label;
    EXPECT_EQ(destination_of_entry(c.entry, labels, table), c.expected);
  }
}

TEST(BoxEntryTest, LongLabelsCutBackExactly) {
  const std::vector<std::string> table = {"E:\\鏡", "E:\\鏡【鏡"};
  for (std::size_t length : {1u, 11u, 32u, 64u, 255u}) {
    SCOPED_TRACE(length);
    const std::string label(length, 'L');
    const VolumeLabels labels = labels_with('E', label);
    EXPECT_EQ(destination_of_entry("E:\\鏡【" + label + "】", labels, table), "E:\\鏡");
    EXPECT_EQ(destination_of_entry("E:\\鏡【" + label + "】連動先", labels, table), "E:\\鏡");
    // A folder name holding the open bracket: the label of now decides.
    EXPECT_EQ(destination_of_entry("E:\\鏡【鏡【" + label + "】", labels, table), "E:\\鏡【鏡");
  }
}

TEST(BoxEntryTest, AShownEntryNeverExceedsItsLimitNorSplitsACharacter) {
  std::string paired;
  for (int i = 0; i < 500; ++i) paired += "表";
  const std::string entry = box_entry("E:\\鏡", labels_with('E', paired), {});
  EXPECT_LE(entry.size(), kMaxBoxEntryBytes);
  EXPECT_EQ(entry.size(), 779u);  // "E:\鏡【" is 7 bytes, then 386 whole 表
  EXPECT_EQ(entry.substr(entry.size() - 2), "表");
}

TEST(BoxContentTest, DroppedWidthFollowsTheLongestEntry) {
  const std::vector<std::string> links = {"E:\\鏡 > F:\\写"};
  VolumeLabels labels;
  labels['E' - 'A'] = "USB";
  labels['F' - 'A'] = "USB";
  const BoxContent box = destination_box({"E:\\鏡", "F:\\写"}, labels, links, 7);
  EXPECT_EQ(box.entries, (std::vector<std::string>{"E:\\鏡【USB】", "F:\\写【USB】連動先"}));
  EXPECT_EQ(box.dropped_width, (18 + 2) * 7);

  const BoxContent at12 = destination_box({"E:\\鏡"}, labels, links, 12);
  EXPECT_EQ(at12.dropped_width, (12 + 2) * 12);

  const BoxContent empty = destination_box({}, labels, links, 7);
  EXPECT_TRUE(empty.entries.empty());
  EXPECT_EQ(empty.dropped_width, 14);

  const std::string long_record = "E:\\" + std::string(100, 'a') + " > F:\\" + std::string(100, 'b');
  const BoxContent link = link_box({"E:\\鏡 > F:\\写", long_record}, 7);
  EXPECT_EQ(link.entries[1], long_record);
  EXPECT_EQ(link.dropped_width, (209 + 2) * 7);
}

TEST(BoxSelectionTest, TheCurrentDestinationsOwnEntryIsSelected) {
  // In the box's sorted order E:\鏡2 comes before E:\鏡 ('2' sorts before 【).
  const std::vector<std::string> entries = {"E:\\BK【USB】", "E:\\鏡2【USB】", "E:\\鏡【USB】"};
  struct Case {
    const char* current;
    int expected;
  } cases[] = {
      {"E:\\鏡", 2},
      {"E:\\鏡2", 1},
      {"e:\\bk", 0},  // ASCII letters without case
      {"E:\\鏡3", -1},
      {"", 0},        // no current destination: the first entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_EQ(entry_to_select(entries, current_entry_prefix(c.current)), c.expected);
  }
  EXPECT_EQ(entry_to_select({}, ""), -1);
}

}  // namespace
}  // namespace bk::shell
