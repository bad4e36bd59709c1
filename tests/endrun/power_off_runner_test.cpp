// The power-off runner over real files and test drives: the question about an earlier
// report and its carry-over, the run over the power-off list, and the layout it writes.
#include "endrun/power_off_runner.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "endrun/endrun_texts.h"
#include "engine/progress_protocol.h"
#include "platform/files.h"
#include "store/error_report.h"
#include "store/file_names.h"
#include "support/fixture_files.h"
#include "support/program_folder.h"
#include "support/test_drives.h"

namespace bk::endrun {
namespace {

// A date line and one error line, ending in LF so that it can follow newer report lines unchanged.
constexpr char kEarlierReport[] =
    "発生日付[2024/01/02]\n(SYS)アクセスが拒否されました。C:\\ > Q:\\BK\\a.txt\n";
// Nine values; the first, 09, is read as font unit 9. The runner's own write leaves out the final
// LF, which lets a test tell an untouched file from a rewritten one.
constexpr char kLayout[] = "09\n00010\n00020\n00030\n00040\n00050\n00060\n77777\n00090\n";

std::string pgm_line(const std::string& root) { return store::drive_not_recognised_line(root); }

// Lays out the settings, a source file and a destination path; each test adds the table, lists and
// old reports it needs before run_runner() plays the whole sequence. Dialogs and titles are
// recorded in vectors, and the outcome is read back from the files. The vectors keep growing when
// one test calls run_runner() several times.
class PowerOffRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bktest::write_file(store::kTemplateFile, ""));
    ASSERT_TRUE(bktest::write_file(store::kLayoutFile, kLayout));
    source_ = drives_.fresh_folder('P');
    ASSERT_TRUE(bktest::write_file(source_ + "\\a.txt", "alpha", bktest::kSomeTime));
    // Just a name: the folder does not exist yet, so tests can take its absence as proof that
    // nothing was backed up.
    destination_ = drives_.fresh_path('Q');
  }

  // Registers source a.txt as a type-1 list of the destination `entry`.
  void register_file(const std::string& entry) {
    char line[600];
    // %013 pads the 5 with zeros to thirteen digits, so the line ends in 0000000000005 right after
    // the 1.
    std::snprintf(line, sizeof line, "2%s\ta.txt\t1%013" PRIu64 "\n", source_.c_str(),
                  static_cast<std::uint64_t>(5));
    // The list's name joins the drive letter, the path behind the root, and the type digit: X:\BK
    // gives BkList\XBK1.ini. An entry shorter than three characters would make substr(3) throw.
    const std::string list = std::string("BkList\\") + entry[0] + entry.substr(3) + "1.ini";
    ASSERT_TRUE(bktest::write_file(list, line));
  }

  void write_table(const std::vector<std::string>& power_off) {
    // The entries go into two star-led sections, in the order given. One entry Q:\BK gives the
    // lines *, Q:\BK, *, Q:\BK, *, *, 1; no entries give four stars and the 1.
    std::string table = "*\n";
    for (const std::string& entry : power_off) table += entry + "\n";
    table += "*\n";
    for (const std::string& entry : power_off) table += entry + "\n";
    table += "*\n*\n1\n";
    ASSERT_TRUE(bktest::write_file(store::kDestinationTableFile, table));
  }

  // The runner from its start to the layout write, answering the question with `answer`.
  // Returns false when the answer ended it before the run.
  bool run_runner(int answer) {
    // Read first, because both dialogs below need the font unit from the layout.
    const RunnerStart start = read_runner_start();
    const EarlierErrors earlier = go_on_after_earlier_errors(
        [&](std::string_view message, int font_unit) {
          questions_.emplace_back(message);
          question_unit_ = font_unit;
          // 1 is yes and ends the runner; 2 is no and 0 a closed dialog, and both let it go on.
          return answer;
        },
        [&](std::string_view message, int font_unit) {
          told_.emplace_back(message);
          // Shared with the question, so it holds the unit of whichever dialog came last.
          question_unit_ = font_unit;
        },
        start.layout.font_unit);
    // Leaves before the run and before finish_power_off(), so there is neither a backup nor a
    // layout write.
    if (!earlier.go_on) return false;
    engine::ProgressProtocol protocol;
    store::ErrorReport report;
    engine::EngineServices services{protocol, [] {}, report};
    auto run = std::make_unique<engine::RunState>();
    engine::RunHooks hooks;
    hooks.title = [&](const std::string& title) { titles_.push_back(title); };
    const bool errors = run_power_off(start, *run, services, hooks);
    // A recorded title counts as a progress window that was shown. With one, the position 321, 654
    // lands in the layout as 00321 and 00654; without one, the values read at the start are
    // written back.
    finish_power_off(errors, earlier.earlier_kept, start.layout, !titles_.empty(), 321, 654);
    return true;
  }

  bktest::ProgramFolder folder_;
  bktest::TestDrives drives_;
  std::string source_;
  std::string destination_;
  std::vector<std::string> questions_;
  std::vector<std::string> told_;  // plain-mode messages
  int question_unit_ = -1;
  std::vector<std::string> titles_;
};

TEST_F(PowerOffRunner, BacksUpEachPowerOffDestinationAndReportsTheOneThatDoesNotAnswer) {
  const std::string unreachable = "X:\\BK";
  // The drive that fails stands first, so the copy to the second entry proves that the run went on
  // past it.
  write_table({unreachable, destination_});
  register_file(unreachable);
  register_file(destination_);

  ASSERT_TRUE(run_runner(2));
  EXPECT_TRUE(questions_.empty()) << "asked without an earlier report";
  // The source path without its drive is kept under the destination: P:\S\a.txt goes to
  // Q:\D\S\a.txt for the destination Q:\D.
  EXPECT_EQ(bktest::read_file(destination_ + source_.substr(2) + "\\a.txt"), "alpha");

  const std::string report = bktest::read_file(store::kErrorReportFile);
  const std::string header = store::report_header_line(platform::local_time());
  EXPECT_EQ(report, header + pgm_line("X:\\"));
  EXPECT_FALSE(bktest::exists(store::kErrorCarryOverFile));
  // Nine values, no final LF, the progress window's last position as values 8 and 9.
  EXPECT_EQ(bktest::read_file(store::kLayoutFile),
            "09\n00010\n00020\n00030\n00040\n00050\n00060\n00321\n00654");
  ASSERT_FALSE(titles_.empty());
  EXPECT_EQ(titles_.front(), "バックアップ先 X:\\BK 【】");
}

TEST_F(PowerOffRunner, EarlierReportAnsweredNoComesBackUnchangedAfterARunWithoutErrors) {
  write_table({destination_});
  register_file(destination_);
  ASSERT_TRUE(bktest::write_file(store::kErrorReportFile, kEarlierReport));

  ASSERT_TRUE(run_runner(2));
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0], kPreviousErrorQuestion);
  EXPECT_EQ(question_unit_, 9);
  // The report comes back without a new header, as the run had no line of its own to add.
  EXPECT_EQ(bktest::read_file(store::kErrorReportFile), kEarlierReport);
  EXPECT_EQ(bktest::read_file(store::kErrorCarryOverFile), kEarlierReport);
  EXPECT_EQ(bktest::read_file(destination_ + source_.substr(2) + "\\a.txt"), "alpha");
}

TEST_F(PowerOffRunner, EarlierReportGoesBehindTheNewErrorsWhenNoOrClosed) {
  for (int answer : {2, 0}) {
    write_table({"X:\\BK", destination_});
    // Puts the earlier report back alone, since the round before left its new errors in front of
    // it.
    ASSERT_TRUE(bktest::write_file(store::kErrorReportFile, kEarlierReport));
    ASSERT_TRUE(run_runner(answer));
    const std::string header = store::report_header_line(platform::local_time());
    // Newest first: the new header and the X: line, then the earlier report with its own date
    // line.
    EXPECT_EQ(bktest::read_file(store::kErrorReportFile),
              header + pgm_line("X:\\") + kEarlierReport)
        << "answer " << answer;
    EXPECT_EQ(bktest::read_file(store::kErrorCarryOverFile), kEarlierReport);
  }
}

TEST_F(PowerOffRunner, EarlierReportThatCannotBeKeptStopsTheRunnerAndStaysWhole) {
  write_table({destination_});
  register_file(destination_);
  ASSERT_TRUE(bktest::write_file(store::kErrorReportFile, kEarlierReport));
  const std::string older_copy = "発生日付[2023/05/06]\n(PGM)older\n";
  ASSERT_TRUE(bktest::write_file(store::kErrorCarryOverFile, older_copy));
  // A read-only copy is not replaced: the new copy cannot be kept.
  platform::ErrorCode error = 0;
  ASSERT_TRUE(platform::set_read_only(store::kErrorCarryOverFile, true, error));

  // The answer 2 would let the runner go on, so false here comes from the copy that failed.
  EXPECT_FALSE(run_runner(2));
  EXPECT_EQ(bktest::read_file(store::kErrorReportFile), kEarlierReport);
  EXPECT_EQ(bktest::read_file(store::kErrorCarryOverFile), older_copy);
  EXPECT_FALSE(bktest::exists(destination_ + source_.substr(2) + "\\a.txt"));
  // The user learns why, with the file's name, in the plain mode.
  EXPECT_EQ(told_, std::vector<std::string>{
                       "前回のエラー報告を控えることができません。\n「BkList\\err.txt」\n"
                       "アクセスが拒否されました。\n\nバックアップとシャットダウンを中止します。"});
  EXPECT_EQ(question_unit_, 9);
  // Windows refuses to delete a read-only file, so the flag is cleared before the test ends. The
  // checks since the run are EXPECTs, which do not leave the test, so a failed one still reaches
  // this line.
  ASSERT_TRUE(platform::set_read_only(store::kErrorCarryOverFile, false, error));
}

// Without an earlier report nothing is at risk: an old copy that cannot be deleted (here a
// folder of its name) neither stops the run nor comes back as a report.
TEST_F(PowerOffRunner, StaleCopyThatCannotBeDeletedDoesNotStopTheRun) {
  platform::ErrorCode error = 0;
  ASSERT_TRUE(platform::create_folder_path(store::kErrorCarryOverFile, error));
  // A file inside keeps the folder from being removed as an empty one.
  ASSERT_TRUE(bktest::write_file(std::string(store::kErrorCarryOverFile) + "\\old", "stale"));
  // The round without errors comes first and must leave no report, or the second round would be
  // asked about it.
  for (const bool with_errors : {false, true}) {
    SCOPED_TRACE(with_errors ? "with errors" : "without errors");
    write_table(with_errors ? std::vector<std::string>{"X:\\BK", destination_}
                            : std::vector<std::string>{destination_});
    register_file(destination_);
    ASSERT_TRUE(run_runner(2));
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(told_.empty());
    EXPECT_EQ(bktest::read_file(destination_ + source_.substr(2) + "\\a.txt"), "alpha");
    if (with_errors) {
      const std::string header = store::report_header_line(platform::local_time());
      EXPECT_EQ(bktest::read_file(store::kErrorReportFile), header + pgm_line("X:\\"));
    } else {
      EXPECT_FALSE(bktest::exists(store::kErrorReportFile));
    }
    // The deletion is tried in both rounds; it may fail in the one without errors, where there is
    // no report to delete.
    ASSERT_TRUE(platform::delete_file(store::kErrorReportFile, error) || !with_errors);
  }
}

// A destination table that exists but cannot be read (a folder of its name) is not the
// initial content: nothing is backed up, the report names the table, and the table is left
// as it was.
TEST_F(PowerOffRunner, UnreadableTableBacksUpNothingAndIsReported) {
  register_file(destination_);
  platform::ErrorCode error = 0;
  ASSERT_TRUE(platform::create_folder_path(store::kDestinationTableFile, error));
  ASSERT_TRUE(bktest::write_file(std::string(store::kDestinationTableFile) + "\\keep", "x"));

  // An unreadable table does not stop the runner early: it goes on to write the report and the
  // layout.
  ASSERT_TRUE(run_runner(2));
  EXPECT_TRUE(titles_.empty());
  EXPECT_FALSE(bktest::exists(destination_));
  const std::string header = store::report_header_line(platform::local_time());
  EXPECT_EQ(bktest::read_file(store::kErrorReportFile),
            header +
                "(PGM)バックアップ先の登録を読み込めないため、バックアップしません。"
                "アクセスが拒否されました。BkList\\ToDrive.txt\n");
  // The file inside survives, so the folder was neither emptied nor replaced by a fresh table.
  EXPECT_EQ(bktest::read_file(std::string(store::kDestinationTableFile) + "\\keep"), "x");
  // No title came, so values 8 and 9 stay as read and just the final LF is gone.
  EXPECT_EQ(bktest::read_file(store::kLayoutFile),
            "09\n00010\n00020\n00030\n00040\n00050\n00060\n77777\n00090");
}

TEST_F(PowerOffRunner, AnswerYesEndsBeforeAnythingChanges) {
  write_table({destination_});
  register_file(destination_);
  ASSERT_TRUE(bktest::write_file(store::kErrorReportFile, kEarlierReport));
  // Differs from the report, so a copy made before the question is answered would show.
  ASSERT_TRUE(bktest::write_file(store::kErrorCarryOverFile, "older copy"));
  const std::string list = bktest::read_file("BkList\\" + destination_.substr(0, 1) +
                                             destination_.substr(3) + "1.ini");

  EXPECT_FALSE(run_runner(1));
  EXPECT_EQ(bktest::read_file(store::kErrorReportFile), kEarlierReport);
  EXPECT_EQ(bktest::read_file(store::kErrorCarryOverFile), "older copy");
  // Still has its final LF: the layout was not written.
  EXPECT_EQ(bktest::read_file(store::kLayoutFile), kLayout);
  EXPECT_FALSE(bktest::exists(destination_));
  EXPECT_TRUE(titles_.empty());
}

TEST_F(PowerOffRunner, WithoutEarlierReportOrErrorsNoReportAndNoCopyRemain) {
  write_table({destination_});
  register_file(destination_);
  // With no report to carry over, an old copy must be deleted and must not come back as the
  // report.
  ASSERT_TRUE(bktest::write_file(store::kErrorCarryOverFile, "stale copy"));
  ASSERT_TRUE(run_runner(2));
  EXPECT_FALSE(bktest::exists(store::kErrorReportFile));
  EXPECT_FALSE(bktest::exists(store::kErrorCarryOverFile));
}

TEST_F(PowerOffRunner, AFirstByteThatIsNoDriveLetterIsReportedLikeADriveThatDoesNotAnswer) {
  // 鏡 is 8B BE: its lead byte stands where the drive letter should be.
  const std::vector<std::string> odd = {"1:\\BK", "鏡\\BK", "~:\\BK", "\x7f:\\BK"};
  std::vector<std::string> table = odd;
  table.push_back(destination_);
  write_table(table);
  register_file(destination_);

  ASSERT_TRUE(run_runner(2));
  const std::string report = bktest::read_file(store::kErrorReportFile);
  for (const std::string& entry : odd) {
    // One byte is taken, so 鏡 gives its lead byte 8B followed by a colon and backslash, though the
    // entry itself holds no colon. find() leaves the order of the lines open.
    EXPECT_NE(report.find(pgm_line(entry.substr(0, 1) + ":\\")), std::string::npos) << entry;
  }
  EXPECT_EQ(bktest::read_file(destination_ + source_.substr(2) + "\\a.txt"), "alpha");
  for (const std::string& title : titles_) {
    if (title.find(destination_) != std::string::npos) continue;
    EXPECT_NE(title.find("【】"), std::string::npos) << title;
  }
}

TEST_F(PowerOffRunner, AnEntryThatCannotNameFilesIsReportedAndNeverUsed) {
  // "BkList\Q\\..\..\victim1.ini" is the program folder's victim1.ini; the folder Q makes the
  // native layer walk "..", as Windows does by the text alone.
  ASSERT_TRUE(bktest::write_file("BkList\\Q\\keep", ""));
  for (int type = 1; type <= 5; ++type) {
    ASSERT_TRUE(bktest::write_file("victim" + std::to_string(type) + ".ini", "victim\n"));
  }
  // Following register_file()'s naming, substr(3) drops the root and leaves the second backslash,
  // giving BkList\Q\..\..\victim1.ini: one step up from Q, one from BkList.
  const std::string escaping = "Q:\\\\..\\..\\victim";
  // Windows drops the space: its folder would be another destination's.
  const std::string trailing_space = drives_.fresh_path('Q') + " ";
  write_table({escaping, trailing_space, destination_});
  // It gets a list like the good destination, so a missing list cannot be why it is passed over.
  register_file(trailing_space);
  register_file(destination_);

  ASSERT_TRUE(run_runner(2));
  EXPECT_EQ(bktest::read_file(destination_ + source_.substr(2) + "\\a.txt"), "alpha");
  EXPECT_FALSE(bktest::exists(trailing_space));
  for (int type = 1; type <= 5; ++type) {
    EXPECT_EQ(bktest::read_file("victim" + std::to_string(type) + ".ini"), "victim\n") << type;
  }
  const std::string header = store::report_header_line(platform::local_time());
  EXPECT_EQ(bktest::read_file(store::kErrorReportFile),
            header + store::access_denied_line(escaping) +
                store::access_denied_line(trailing_space));
  for (const std::string& title : titles_) {
    EXPECT_EQ(title.find("victim"), std::string::npos) << title;
  }

  // With nothing else to back up, the report still names them.
  platform::ErrorCode error = 0;
  // Otherwise the next run would take it for an earlier report, ask about it and carry it over.
  ASSERT_TRUE(platform::delete_file(store::kErrorReportFile, error)) << error;
  write_table({escaping});
  // Titles left from the first run would fail the check that none came.
  titles_.clear();
  ASSERT_TRUE(run_runner(2));
  EXPECT_TRUE(titles_.empty());
  EXPECT_EQ(bktest::read_file(store::kErrorReportFile), header + store::access_denied_line(escaping));
}

TEST_F(PowerOffRunner, NoPowerOffDestinationBacksUpNothingAndKeepsTheLayout) {
  write_table({});
  ASSERT_TRUE(bktest::write_file(store::kErrorReportFile, kEarlierReport));
  ASSERT_TRUE(run_runner(2));
  EXPECT_TRUE(titles_.empty());
  EXPECT_EQ(bktest::read_file(store::kErrorReportFile), kEarlierReport);
  // The layout is written even when no destination was run, with the progress position unchanged.
  EXPECT_EQ(bktest::read_file(store::kLayoutFile),
            "09\n00010\n00020\n00030\n00040\n00050\n00060\n77777\n00090");
}

TEST_F(PowerOffRunner, MissingSettingsAndTableFallBackToTheirDefaults) {
  platform::ErrorCode error = 0;
  // SetUp() wrote the layout, while this test never writes a table, so both files are missing from
  // here on.
  ASSERT_TRUE(platform::delete_file(store::kLayoutFile, error));
  const RunnerStart start = read_runner_start();
  EXPECT_EQ(start.layout.font_unit, 7);
  EXPECT_EQ(start.layout.progress_left, store::kNotSet);
  EXPECT_TRUE(start.table.power_off.empty());
  EXPECT_TRUE(start.free_space_queries) << "P: answers";
}

}  // namespace
}  // namespace bk::endrun
