// The error report file: start, add, close, consolidate, delete, and the power-off runner's
// carry-over of an earlier report through "BkList\\err.txt".
#include "store/error_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data_folder_fixture.h"

namespace bk::store {
namespace {

// Checks the error report by its effect on real files: a test puts known bytes in place, runs the
// store functions and compares the whole file afterwards. An ErrorReport takes lines between start
// and close, and consolidation drops lines that later ones supersede. In a power-off run
// keep_earlier_report has to come before start, because start replaces the report, and
// finish_report_with_earlier follows close to join or restore the earlier text. The steps are
// linked through two files, kErrorReportFile and kErrorCarryOverFile; bytes_of gives "<missing>"
// for one that does not exist.
const platform::LocalTime kToday{2024, 3, 5};
// The line that start(kToday) writes first. Month and day are padded to two digits, so 5 March
// gives 03/05.
const std::string kHeader = "発生日付[2024/03/05]\n";

class ErrorReportFileTest : public testing::DataFolderTest {};

TEST_F(ErrorReportFileTest, ConsolidatesTheFileInPlace) {
  const std::string cpy = copy_no_space_line("E:\\", "C:\\a");
  const std::string add = add_no_space_line("E:\\", "C:\\a");
  const std::string pgm = drive_not_recognised_line("F:\\");
  put(kErrorReportFile, kHeader + cpy + pgm + add);
  platform::ErrorCode error = 0;
  ASSERT_TRUE(consolidate_error_report(error)) << error;
  EXPECT_EQ(bytes_of(kErrorReportFile), kHeader + pgm + add);
}

// i % 500 yields 500 different lines, each written 200 times. Only the last occurrence of a line
// survives, so the result is the final cycle, i = 99500 to 99999, which is f0 to f499 in that
// order.
TEST_F(ErrorReportFileTest, ConsolidatesAHundredThousandLines) {
  std::string report = kHeader;
  std::string expected = kHeader;
  for (int i = 0; i < 100000; ++i) {
    const std::string line = copy_failed_line("text", "C:\\", "E:\\f" + std::to_string(i % 500));
    report += line;
    if (i >= 99500) expected += line;
  }
  put(kErrorReportFile, report);
  platform::ErrorCode error = 0;
  ASSERT_TRUE(consolidate_error_report(error));
  EXPECT_EQ(bytes_of(kErrorReportFile), expected);
}

// Lines are refused before start and after close. The comparison at the end shows that neither
// refused line reached the file and that nothing of the earlier report is left.
TEST_F(ErrorReportFileTest, StartAddClose) {
  put(kErrorReportFile, "an earlier report\n");
  ErrorReport report;
  EXPECT_FALSE(report.add_line("(SYS)before start\n"));
  platform::ErrorCode error = 0;
  ASSERT_TRUE(report.start(kToday, error)) << error;
  EXPECT_TRUE(report.is_open());
  // Read while the report is still open: the header has to be in the file once start returns, not
  // only after close.
  EXPECT_EQ(bytes_of(kErrorReportFile), kHeader);
  EXPECT_TRUE(report.add_line(copy_no_space_line("E:\\", "C:\\a")));
  EXPECT_TRUE(report.add_line(drive_not_recognised_line("F:\\")));
  // Counts accepted lines: the one refused before start is not among the two.
  EXPECT_EQ(report.lines_added(), 2u);
  report.close();
  EXPECT_FALSE(report.is_open());
  EXPECT_FALSE(report.add_line("(SYS)after close\n"));
  EXPECT_EQ(bytes_of(kErrorReportFile), kHeader + copy_no_space_line("E:\\", "C:\\a") +
                                            drive_not_recognised_line("F:\\"));
}

// A run that cannot find room on its destination writes one "(ENT)" line per file: a
// hundred thousand lines reach the file whole and in order, and the time is printed (the
// figure in docs/store.md).
TEST_F(ErrorReportFileTest, AHundredThousandLinesReachTheFileInOrder) {
  ErrorReport report;
  platform::ErrorCode error = 0;
  ASSERT_TRUE(report.start(kToday, error)) << error;
  std::string expected = kHeader;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 100000; ++i) {
    const std::string line = entry_no_space_line("E:\\", "C:\\写真\\f" + std::to_string(i));
    ASSERT_TRUE(report.add_line(line)) << i;
    expected += line;
  }
  // Taken before close, so the figure covers the add_line calls and the building of the strings,
  // but not the closing.
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
  report.close();
  std::printf("100000 (ENT) lines written in %.3f s\n", took.count());
  EXPECT_EQ(report.lines_added(), 100000u);
  // A plain comparison inside EXPECT_TRUE: on a mismatch EXPECT_EQ would print both
  // hundred-thousand-line strings.
  EXPECT_TRUE(bytes_of(kErrorReportFile) == expected);
}

// Starting again while open (a program that runs twice) begins a new report.
TEST_F(ErrorReportFileTest, StartingAgainBeginsANewReport) {
  ErrorReport report;
  platform::ErrorCode error = 0;
  ASSERT_TRUE(report.start(kToday, error)) << error;
  ASSERT_TRUE(report.add_line(drive_not_recognised_line("F:\\")));
  ASSERT_TRUE(report.start(platform::LocalTime{2024, 3, 6}, error)) << error;
  ASSERT_TRUE(report.add_line(drive_not_recognised_line("G:\\")));
  report.close();
  EXPECT_EQ(bytes_of(kErrorReportFile),
            "発生日付[2024/03/06]\n" + drive_not_recognised_line("G:\\"));
}

// Uses the start overload without a date, which takes today's local date for the header. A run
// without errors still leaves a file holding that one line, so a caller that wants no report has
// to delete it.
TEST_F(ErrorReportFileTest, HeaderIsWrittenEvenWithoutErrorsAndDeletedAfter) {
  ErrorReport report;
  platform::ErrorCode error = 0;
  ASSERT_TRUE(report.start(error));
  report.close();
  const platform::LocalTime now = platform::local_time();
  EXPECT_EQ(bytes_of(kErrorReportFile), report_header_line(now));
  // The padded date gives the header the same length on any day.
  EXPECT_EQ(report_header_line(now).size(), kHeader.size());
  ASSERT_TRUE(delete_error_report(error));
  EXPECT_FALSE(error_report_exists());
  EXPECT_TRUE(delete_error_report(error)) << "a missing report is no error";
}

// A start that fails must not cost the user the old report: the file keeps its bytes, and the
// object stays closed, so add_line refuses lines as it does before start.
TEST_F(ErrorReportFileTest, FailedStartIsReportedAndWritesNothing) {
  put(kErrorReportFile, "kept\n");
  block_rewrites_of(kErrorReportFile);
  ErrorReport report;
  platform::ErrorCode error = 0;
  EXPECT_FALSE(report.start(kToday, error));
  EXPECT_NE(error, 0u);
  EXPECT_FALSE(report.is_open());
  EXPECT_FALSE(report.add_line("(SYS)x\n"));
  EXPECT_EQ(bytes_of(kErrorReportFile), "kept\n");
}

// The failure must not leave an empty report behind either.
TEST_F(ErrorReportFileTest, ConsolidatingAMissingReportFails) {
  platform::ErrorCode error = 0;
  EXPECT_FALSE(consolidate_error_report(error));
  EXPECT_FALSE(error_report_exists());
}

// Consolidation rewrites the report, so a refused rewrite has to leave the old bytes whole rather
// than a shortened file.
TEST_F(ErrorReportFileTest, FailedConsolidationKeepsTheReport) {
  const std::string report = kHeader + "(SYS)a\n(CPY)a\n";
  put(kErrorReportFile, report);
  block_rewrites_of(kErrorReportFile);
  platform::ErrorCode error = 0;
  EXPECT_FALSE(consolidate_error_report(error));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(bytes_of(kErrorReportFile), report);
}

// One power-off run from start to end, as the runner drives the report.
struct CarryOverCase {
  const char* name;
  std::optional<std::string> earlier_report;  // the report beside the programs at start
  std::optional<std::string> stale_copy;      // an err.txt left by some earlier run
  std::vector<std::string> new_lines;         // lines of this run
  // Expected bytes once the run has finished; nullopt means that the file must not exist. The same
  // holds for copy_after.
  std::optional<std::string> report_after;
  std::optional<std::string> copy_after;
};

// Expected results follow from consolidating the new lines alone. For {pgm, cpy, add, pgm} the
// first pgm is repeated later and cpy is superseded by add, which leaves add, pgm. With {cpy, upd,
// pgm, add} only cpy goes, and the earlier report follows behind the new lines with its own
// header.
std::vector<CarryOverCase> carry_over_cases() {
  // Holds the same line twice and ends without a line feed. Both come through unchanged in the
  // expected reports, so the earlier text is neither consolidated nor completed.
  const std::string earlier =
      "発生日付[2024/03/01]\n(SYS)old failure\n(SYS)old failure\n(PGM)no final lf";
  const std::string pgm = drive_not_recognised_line("E:\\");
  const std::string cpy = copy_no_space_line("F:\\", "C:\\a");
  const std::string upd = update_no_space_line("F:\\", "C:\\a");
  const std::string add = add_no_space_line("F:\\", "C:\\a");
  return {
      {"no_report_no_errors", std::nullopt, "stale", {}, std::nullopt, std::nullopt},
      {"no_report_with_errors", std::nullopt, std::nullopt, {pgm, cpy, add, pgm},
       kHeader + add + pgm, std::nullopt},
      {"report_no_errors_comes_back_unchanged", earlier, std::nullopt, {}, earlier, earlier},
      {"report_with_errors_goes_behind_the_new_lines", earlier, "stale", {cpy, upd, pgm, add},
       kHeader + upd + pgm + add + earlier, earlier},
      // An earlier report saved with CR LF by an editor comes back with LF lines.
      {"crlf_report_no_errors", "発生日付[2024/03/01]\r\n(SYS)old\r\n", std::nullopt, {},
       "発生日付[2024/03/01]\n(SYS)old\n", "発生日付[2024/03/01]\r\n(SYS)old\r\n"},
      {"crlf_report_with_errors", "発生日付[2024/03/01]\r\n(SYS)old\r\n", std::nullopt, {pgm},
       kHeader + pgm + "発生日付[2024/03/01]\n(SYS)old\n",
       "発生日付[2024/03/01]\r\n(SYS)old\r\n"},
  };
}

// Plays each case in the order keep, start, add, close, finish, and checks the carry-over file
// both after keeping and at the end.
TEST_F(ErrorReportFileTest, PowerOffRunCarriesTheEarlierReportOver) {
  for (const CarryOverCase& c : carry_over_cases()) {
    SCOPED_TRACE(c.name);
    platform::ErrorCode error = 0;
    // The cases share one folder, so files of the previous case have to go first. The results are
    // ignored because either file may be missing.
    platform::delete_file(kErrorReportFile, error);
    platform::delete_file(kErrorCarryOverFile, error);
    if (c.earlier_report) put(kErrorReportFile, *c.earlier_report);
    if (c.stale_copy) put(kErrorCarryOverFile, *c.stale_copy);

    std::string failed_file;
    const EarlierReport earlier = keep_earlier_report(error, failed_file);
    ASSERT_EQ(earlier, c.earlier_report ? EarlierReport::kKept : EarlierReport::kNone) << error;
    EXPECT_EQ(failed_file, "");
    // The copy has the exact bytes of the earlier report, CR LF included; line ends are changed
    // only on the way back. With no earlier report a stale copy must be gone by now.
    EXPECT_EQ(bytes_of(kErrorCarryOverFile), c.earlier_report.value_or("<missing>"));

    ErrorReport report;
    ASSERT_TRUE(report.start(kToday, error));
    for (const std::string& line : c.new_lines) ASSERT_TRUE(report.add_line(line));
    report.close();

    // The first flag says whether this run wrote lines, the second whether the copy belongs to
    // this run. With neither, the report holding just its header is deleted.
    ASSERT_TRUE(finish_report_with_earlier(!c.new_lines.empty(),
                                           earlier == EarlierReport::kKept, error))
        << error;
    EXPECT_EQ(bytes_of(kErrorReportFile), c.report_after.value_or("<missing>"));
    EXPECT_EQ(bytes_of(kErrorCarryOverFile), c.copy_after.value_or("<missing>"));
  }
}

// Joining new lines with the earlier report (true, true) and bringing the earlier one back (false,
// true) both rewrite the report. When that is refused, either way must return false and leave the
// report as it was.
TEST_F(ErrorReportFileTest, FailedCarryOverKeepsTheReport) {
  const std::string report = kHeader + "(SYS)a\n(CPY)a\n";
  put(kErrorReportFile, report);
  put(kErrorCarryOverFile, "earlier\n");
  block_rewrites_of(kErrorReportFile);
  platform::ErrorCode error = 0;
  EXPECT_FALSE(finish_report_with_earlier(true, true, error));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(bytes_of(kErrorReportFile), report);
  error = 0;
  EXPECT_FALSE(finish_report_with_earlier(false, true, error));
  EXPECT_EQ(bytes_of(kErrorReportFile), report);
}

// A stale "BkList\err.txt" that cannot be deleted, with no report to keep: a folder of that
// name (the same as a locked file or one that refuses deletion).
TEST_F(ErrorReportFileTest, StaleCopyThatCannotGoIsNeverTakenForTheEarlierReport) {
  platform::ErrorCode error = 0;
  ASSERT_TRUE(platform::create_folder_path(kErrorCarryOverFile, error));
  // A file inside keeps the folder from being empty, and its content shows later that nothing was
  // removed.
  put(std::string(kErrorCarryOverFile) + "\\old", "stale");
  for (const bool errors : {false, true}) {
    SCOPED_TRACE(errors ? "run with errors" : "run without errors");
    // Preset to a value no call would give, so the check for an empty name proves that
    // keep_earlier_report cleared it.
    std::string failed_file = "?";
    ASSERT_EQ(keep_earlier_report(error, failed_file), EarlierReport::kNone);
    EXPECT_EQ(failed_file, "");

    ErrorReport report;
    ASSERT_TRUE(report.start(kToday, error));
    if (errors) {
      ASSERT_TRUE(report.add_line("(SYS)x\n"));
    }
    report.close();
    // The second flag is false because keep_earlier_report returned kNone, so what lies under the
    // copy's name must not be joined to the report, nor its presence make the finish fail.
    ASSERT_TRUE(finish_report_with_earlier(errors, false, error)) << error;
    EXPECT_EQ(bytes_of(kErrorReportFile), errors ? kHeader + "(SYS)x\n" : "<missing>");
    EXPECT_EQ(bytes_of(std::string(kErrorCarryOverFile) + "\\old"), "stale");
    platform::delete_file(kErrorReportFile, error);
  }
}

// Here the report can be read but its copy cannot be written, so failed_file names the copy. The
// older copy stays too, which means a caller must go by kNotKept and not by the presence of
// err.txt.
TEST_F(ErrorReportFileTest, EarlierReportThatCannotBeCopiedSaysWhichFileFailed) {
  const std::string earlier = kHeader + "(SYS)old\n";
  put(kErrorReportFile, earlier);
  put(kErrorCarryOverFile, "older copy\n");
  block_rewrites_of(kErrorCarryOverFile);
  platform::ErrorCode error = 0;
  std::string failed_file;
  EXPECT_EQ(keep_earlier_report(error, failed_file), EarlierReport::kNotKept);
  EXPECT_EQ(failed_file, kErrorCarryOverFile);
  EXPECT_EQ(error, platform::kErrorAccessDenied);
  EXPECT_EQ(bytes_of(kErrorReportFile), earlier);
  EXPECT_EQ(bytes_of(kErrorCarryOverFile), "older copy\n");
}

// A folder under the report's name makes the reading fail. This time failed_file names the report,
// and no carry-over file is created.
TEST_F(ErrorReportFileTest, EarlierReportThatCannotBeReadSaysSo) {
  platform::ErrorCode error = 0;
  ASSERT_TRUE(platform::create_folder_path(kErrorReportFile, error));
  put(std::string(kErrorReportFile) + "\\inside", "x");
  std::string failed_file;
  EXPECT_EQ(keep_earlier_report(error, failed_file), EarlierReport::kNotKept);
  EXPECT_EQ(failed_file, kErrorReportFile);
  EXPECT_EQ(error, platform::kErrorAccessDenied);
  EXPECT_EQ(bytes_of(kErrorCarryOverFile), "<missing>");
}

}  // namespace
}  // namespace bk::store
