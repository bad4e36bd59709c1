// The error report texts: tags, header and error lines byte for byte, and consolidation.
#include "store/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/error_report_texts.h"

namespace bk::store {
namespace {

// Checks the report texts in memory, without touching a file. The first test pins selected texts
// to code page 932 bytes, the next compares whole lines with readable literals, and the last two
// pass complete reports through consolidate_report_text. The byte test carries the others:
// literals on both sides would still agree if the sources were compiled for a different character
// set. The five-byte tag matters throughout, because consolidation compares what follows it.
const platform::LocalTime kToday{2024, 3, 5};
const std::string kHeader = "発生日付[2024/03/05]\n";

// The names and texts as the files hold them, written out byte by byte (code page 932).
TEST(ErrorReportTest, TextsAreShiftJisBytes) {
  // 発生日付[2024/03/05] LF
  EXPECT_EQ(report_header_line(kToday),
            "\x94\xAD\x90\xB6\x93\xFA\x95\x74[2024/03/05]\x0A");
  // Full-width space, エラー報告.txt
  EXPECT_EQ(std::string(kErrorReportFile),
            "\x81\x40\x83\x47\x83\x89\x81\x5B\x95\xF1\x8D\x90.txt");
  // (PGM) バックアップ先ドライブ, the root, が... （USBメモリー...
  const std::string pgm = drive_not_recognised_line("E:\\");
  // 32 bytes are the tag (5), eleven two-byte characters (22) and the root with a space on each
  // side (5).
  EXPECT_EQ(pgm.substr(0, 32),
            "(PGM)\x83\x6F\x83\x62\x83\x4E\x83\x41\x83\x62\x83\x76\x90\xE6\x83\x68"
            "\x83\x89\x83\x43\x83\x75 E:\\ ");
  EXPECT_NE(pgm.find("\x81\x69USB\x83\x81\x83\x82\x83\x8A\x81\x5B"), std::string::npos);
  // Each tag is five bytes and opens the lines of its kind.
  const std::vector<std::pair<std::string, std::string>> tags = {
      {kTagProgram, "(PGM)"}, {kTagUpdate, "(UPD)"}, {kTagCopy, "(CPY)"},
      {kTagAdd, "(ADD)"},     {kTagSystem, "(SYS)"}, {kTagEntry, "(ENT)"},
  };
  for (const auto& [tag, expected] : tags) EXPECT_EQ(tag, expected);
  const std::vector<std::pair<std::string, std::string>> opened = {
      {pgm, "(PGM)"},
      {access_denied_line("x"), "(PGM)"},
      {update_no_space_line("E:\\", "x"), "(UPD)"},
      {copy_no_space_line("E:\\", "x"), "(CPY)"},
      {add_no_space_line("E:\\", "x"), "(ADD)"},
      {copy_failed_line("t", "C:\\", "x"), "(SYS)"},
      {system_failed_line("t", "x"), "(SYS)"},
      {table_unreadable_line("t", "x"), "(PGM)"},
      {entry_no_space_line("E:\\", "x"), "(ENT)"},
  };
  // Consolidation skips five bytes to reach the text, so a line builder with a longer or shorter
  // tag would break the comparison.
  for (const auto& [line, tag] : opened) EXPECT_EQ(line.substr(0, 5), tag) << line;
}

TEST(ErrorReportTest, ErrorLinesAreExact) {
  struct LineCase {
    std::string made, expected;
  };
  // The system message in the copy failure ends in CR LF, which has to go, or the paths would land
  // on a line of their own. 表 and ソ have 5C, the backslash, as their second byte in code page 932,
  // so they show that paths are not cut or changed there.
  const std::vector<LineCase> cases = {
      {drive_not_recognised_line("E:\\"),
       "(PGM)バックアップ先ドライブ E:\\ が認識できません（USBメモリーが接触不良、外付けHDDの電源が"
       "入っていない等々）\n"},
      {access_denied_line("C:\\Docs\ta.txt"), "(PGM)アクセス拒否等。C:\\Docs\ta.txt\n"},
      {update_no_space_line("E:\\", "C:\\表\\a.txt"),
       "(UPD)ドライブ E:\\ の空き領域不足のためファイル更新しません。C:\\表\\a.txt\n"},
      {copy_no_space_line("E:\\", "C:\\a.txt"),
       "(CPY)ドライブ E:\\ の空き領域不足のためコピーしません。C:\\a.txt\n"},
      {add_no_space_line("E:\\", "C:\\a.txt"),
       "(ADD)ドライブ E:\\ の空き領域不足のためコピーしません。C:\\a.txt\n"},
      {entry_no_space_line("E:\\", "C:\\ソ\\b.txt"),
       "(ENT)ドライブ E:\\ の空き領域不足で登録しません。C:\\ソ\\b.txt\n"},
      {copy_failed_line("アクセスが拒否されました。\r\n", "C:\\", "E:\\鏡\\Docs\\a.txt"),
       "(SYS)アクセスが拒否されました。C:\\ > E:\\鏡\\Docs\\a.txt\n"},
      {system_failed_line("指定されたパスが見つかりません。", "C:\\Docs"),
       "(SYS)指定されたパスが見つかりません。C:\\Docs\n"},
      // A path far beyond the old 2048-byte buffer is written whole.
      {copy_no_space_line("E:\\", "C:\\" + std::string(3000, 'x')),
       "(CPY)ドライブ E:\\ の空き領域不足のためコピーしません。C:\\" + std::string(3000, 'x') +
           "\n"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(c.made, c.expected);
}

struct ConsolidateCase {
  const char* name;
  std::string report, expected;
};

std::vector<ConsolidateCase> consolidate_cases() {
  const std::string sys = "(SYS)アクセスが拒否されました。C:\\ > E:\\鏡\\a.txt\n";
  const std::string upd = "(UPD)ドライブ E:\\ の空き領域不足のためファイル更新しません。C:\\a\n";
  const std::string cpy = "(CPY)ドライブ E:\\ の空き領域不足のためコピーしません。C:\\a\n";
  // Equal to cpy except for the tag, while upd has a different wording for the same path. So cpy
  // and add can replace each other, and upd and add cannot.
  const std::string add = "(ADD)ドライブ E:\\ の空き領域不足のためコピーしません。C:\\a\n";
  const std::string other = "(PGM)バックアップ先ドライブ F:\\ が認識できません\n";
  // The two long lines differ only in the last character, after 1500 equal ones. A comparison that
  // stopped early would take them for the same text.
  const std::string long_a = "(SYS)" + std::string(1500, 'q') + "A\n";
  const std::string long_b = "(SYS)" + std::string(1500, 'q') + "B\n";
  // In the case of many lines, cpy, sys, add, sys, cpy, other keeps the second sys, the second cpy
  // and other, because add shares its text with cpy. The header follows the same rule: of two
  // equal ones the later stays, even behind sys. Of the short lines, (PGM) goes because (SYS) also
  // has nothing after its tag, while ab and cd, shorter than a tag, match only a line with the
  // same bytes.
  return {
      {"header_only", kHeader, kHeader},
      {"empty", "", ""},
      {"same_copy_failure_twice_keeps_the_later", kHeader + sys + other + sys,
       kHeader + other + sys},
      {"update_and_add_differ_after_the_tag", kHeader + upd + add, kHeader + upd + add},
      {"copy_and_add_equal_after_the_tag", kHeader + cpy + other + add, kHeader + other + add},
      {"only_the_last_of_many", kHeader + cpy + sys + add + sys + cpy + other,
       kHeader + sys + cpy + other},
      {"headers_of_the_same_date", kHeader + sys + kHeader, sys + kHeader},
      {"long_lines_stay_whole", kHeader + long_a + long_b + long_a, kHeader + long_b + long_a},
      {"last_line_without_lf_is_kept_whole", kHeader + other + "(SYS)tail", kHeader + other +
                                                                                "(SYS)tail\n"},
      {"empty_line_does_not_end_the_report", kHeader + "\n" + other + "\n" + sys,
       kHeader + other + "\n" + sys},
      {"short_lines_equal_only_themselves", "ab\n(PGM)\ncd\nab\n(SYS)\n",
       "cd\nab\n(SYS)\n"},
  };
}

TEST(ErrorReportTest, ConsolidationKeepsTheLastOfEqualTexts) {
  for (const ConsolidateCase& c : consolidate_cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(consolidate_report_text(c.report), c.expected);
  }
}

TEST(ErrorReportTest, ConsolidatesAHundredThousandLines) {
  std::string report = kHeader;
  const char* tags[] = {"(CPY)", "(ADD)", "(UPD)", "(SYS)"};
  for (int i = 0; i < 100000; ++i) {
    // 1000 is a multiple of 4, so a file number has the same tag in every round: file 7 always
    // gets "(SYS)", as 7 % 4 is 3.
    report += tags[i % 4];
    report += "C:\\folder\\file" + std::to_string(i % 1000) + ".txt\n";
  }
  std::string expected = kHeader;
  // The last round of the 1000 file names starts at 99000, and 99000 % 1000 is 0. Only this round
  // survives, in its own order.
  for (int i = 99000; i < 100000; ++i) {
    expected += tags[i % 4];
    expected += "C:\\folder\\file" + std::to_string(i % 1000) + ".txt\n";
  }
  EXPECT_EQ(consolidate_report_text(report), expected);
}

}  // namespace
}  // namespace bk::store
