// Destination texts and link records that can name files: drive, colon, backslash and folder
// parts the folder-name check accepts, read character by character; the usable part of a
// table and the entries left out of it.
#include "store/destination_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/program_folder.h"

namespace bk::store {
namespace {

using Lines = std::vector<std::string>;

TEST(DestinationCheckTest, FolderParts) {
  using P = FolderPartProblem;
  struct Case {
    std::string part;
    P expected;
  } cases[] = {
      {"鏡", P::kNone},
      {"表", P::kNone},             // trail byte 0x5C
      {"\x81\x40", P::kNone},       // full-width space
      {"\xB1\xB2", P::kNone},       // half-width katakana, one byte each
      {"a?u00E9", P::kBadCharacter},  // destinations are typed text: no escape, no ?
      {"", P::kEmpty},
      {"a\\b", P::kBadCharacter},
      {"a?", P::kBadCharacter},
      {std::string("a\0b", 3), P::kBadCharacter},
      {"B\xCBK\x9B", P::kBadCharacter},       // ends in a lone lead byte
      {"\x8B\x0D" "abc", P::kBadCharacter},   // a CR behind a lead byte
      {"a\x81 b", P::kBadCharacter},          // a space is no trail byte
      {"\x9B", P::kBadCharacter},
      {".", P::kDots},
      {"..", P::kDots},
      {"...", P::kBadEnd},
      {"a ", P::kBadEnd},
      {"表.", P::kBadEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(check_folder_part(c.part), c.expected);
  }
}

TEST(DestinationCheckTest, DestinationTexts) {
  struct Case {
    std::string text;
    bool usable;
  } cases[] = {
      {"E:\\鏡", true},
      {"e:\\鏡", true},
      {"E:\\a\\b", true},
      {"E:\\表\\ソ", true},  // the trail bytes 0x5C are no separators
      {"E:\\" + std::string(256, 'a'), true},
      {"E:\\" + std::string(257, 'a'), false},  // no table entry holds it
      {"Q:\\\\..\\..\\..\\victim", false},
      {"Q:\\..\\victim", false},
      {"Q:\\BK\\..", false},
      {"Q:\\BK\\", false},
      {"Q:\\BK\\\\x", false},
      {"Q:\\BK\\.\\x", false},
      {"Q:\\BK \\x", false},
      {"Q:\\BK/..", false},
      {"Q:\\C:\\x", false},
      {"Q:\\BK\x95", false},  // a lone lead byte that would take a following backslash
      {"E:\\", false},
      {"E:", false},
      {"", false},
      {"1:\\鏡", false},
      {"E;\\鏡", false},
      {"E:/鏡", false},
      {"*:\\鏡", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_usable_destination(c.text), c.usable);
  }
}

TEST(DestinationCheckTest, LinkRecordsNeedTwoUsableSides) {
  EXPECT_TRUE(is_usable_link_record("Q:\\BK > R:\\写"));
  EXPECT_FALSE(is_usable_link_record("Q:\\BK > Q:\\\\..\\..\\..\\victim"));
  EXPECT_FALSE(is_usable_link_record("Q:\\\\..\\..\\..\\victim > Q:\\BK"));
  EXPECT_FALSE(is_usable_link_record("Q:\\BK > R:\\a > b"));  // the target holds " > "
  EXPECT_FALSE(is_usable_link_record("Q:\\BK"));
  EXPECT_FALSE(is_usable_link_record(" > Q:\\BK"));
}

TEST(DestinationCheckTest, TheUsablePartAndTheEntriesLeftOut) {
  const std::string bad = "Q:\\\\..\\..\\..\\victim";
  DestinationTable table;
  table.current = bad;
  table.destinations = {"Q:\\BK", bad, "R:\\写", "R:\\..", bad};
  table.power_off = {bad, "R:\\写"};
  table.links = {"Q:\\BK > " + bad, "Q:\\BK > R:\\写"};
  table.eml_option = 0;

  const DestinationTable usable = usable_part(table);
  EXPECT_EQ(usable.current, "");
  EXPECT_EQ(usable.destinations, (Lines{"Q:\\BK", "R:\\写"}));
  EXPECT_EQ(usable.power_off, Lines{"R:\\写"});
  EXPECT_EQ(usable.links, Lines{"Q:\\BK > R:\\写"});
  EXPECT_EQ(usable.eml_option, 0);
  EXPECT_EQ(unusable_entries(table), (Lines{bad, "R:\\..", "Q:\\BK > " + bad}));

  table.current = "Q:\\BK";
  EXPECT_EQ(usable_part(table).current, "Q:\\BK");
  EXPECT_TRUE(unusable_entries(usable_part(table)).empty());
  EXPECT_TRUE(unusable_entries(DestinationTable{}).empty());
}

TEST(DestinationCheckTest, EachDestinationLeftOutGetsOneProgramLine) {
  bktest::ProgramFolder folder;
  const platform::LocalTime day{2024, 1, 2};
  ErrorReport report;
  platform::ErrorCode error = 0;
  ASSERT_TRUE(report.start(day, error)) << error;
  EXPECT_FALSE(report_left_out({}, report));
  EXPECT_TRUE(report_left_out({"Q:\\\\..\\victim", "1:\\BK", "E;\\鏡"}, report));
  report.close();
  std::string content;
  ASSERT_TRUE(platform::read_file(kErrorReportFile, content, error)) << error;
  EXPECT_EQ(content, report_header_line(day) + access_denied_line("Q:\\\\..\\victim") +
                         drive_not_recognised_line("1:\\") + access_denied_line("E;\\鏡"));
}

}  // namespace
}  // namespace bk::store
