// The run driver over real list files: which destinations and lists a run takes, the
// drive check, empty lists, abort between lists and the end of the run.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "engine/run_driver.h"
#include "store/error_report.h"
#include "support/temp_folder.h"

namespace bkengine {
namespace {

using bk::engine::Destination;
using bk::engine::RunRequest;

// Registers one file of its own for `destination` under `type` and gives its source path.
std::string register_one(EngineRig& rig, const Destination& destination, char type,
                         const std::string& name) {
  // Registration and list reading go to whatever rig.destination holds, so it is switched to the
  // wanted destination for the calls below. It must be put back before returning, or the test's
  // later list checks would look at the wrong destination.
  const Destination saved = rig.destination;
  rig.destination = destination;
  const std::string path = rig.src(name);
  rig.make_file(path, name, 1);
  if (type == '1') {
    rig.register_files(type, {path});
  } else {
    // Only the first part of the name is registered: "two\f2" registers the folder "two". A name
    // for a folder type must therefore hold a backslash; without one the whole name, a file, would
    // be passed as the folder.
    rig.register_folder(type, rig.src(name.substr(0, name.find('\\'))));
  }
  rig.destination = saved;
  return path;
}

std::string copy_at(const Destination& destination, const std::string& source_path) {
  // The first two characters, drive letter and colon, are cut off and the rest is appended to the
  // base: with a base of R:\BK, P:\d\a.txt becomes R:\BK\d\a.txt.
  return destination.base() + source_path.substr(2);
}

Destination fresh_destination(EngineRig& rig, char letter) {
  return bk::engine::destination_from_entry(rig.drives.fresh_path(letter));
}

TEST(RunDriver, RequestOneBacksUpTheCurrentDestinationThenItsLinkTargetsInLinkOrder) {
  EngineRig rig;
  const Destination first = rig.destination;
  const Destination second = fresh_destination(rig, 'R');
  const Destination third = fresh_destination(rig, 'Q');
  const Destination other = fresh_destination(rig, 'R');
  const Destination other_target = fresh_destination(rig, 'Q');
  rig.table.destinations = {first.base(), second.base(), other.base(), other_target.base(),
                            third.base()};
  // A link of another destination stands between the two links of the first one, so the run has to
  // pass over it and still find the third destination.
  rig.table.links = {first.base() + " > " + second.base(),
                     other.base() + " > " + other_target.base(),
                     first.base() + " > " + third.base()};
  const std::string a = register_one(rig, first, '1', "a.txt");
  const std::string b = register_one(rig, second, '1', "b.txt");
  const std::string c = register_one(rig, third, '1', "c.txt");
  const std::string d = register_one(rig, other_target, '1', "d.txt");

  rig.run_backup(RunRequest::kCurrentAndLinks);
  EXPECT_TRUE(bktest::exists(copy_at(first, a)));
  EXPECT_TRUE(bktest::exists(copy_at(second, b)));
  EXPECT_TRUE(bktest::exists(copy_at(third, c)));
  EXPECT_FALSE(bktest::exists(copy_at(second, a)));  // each with its own lists
  EXPECT_FALSE(bktest::exists(copy_at(other_target, d)));
  // Although the link targets ran last, the run state must name the destination the run started
  // from.
  EXPECT_EQ(rig.run.current.base(), first.base());
}

TEST(RunDriver, RequestTwoReportsADestinationDriveThatDoesNotAnswerAndGoesOn) {
  EngineRig rig;
  const Destination first = rig.destination;
  const Destination missing{bktest::TestDrives::kUnmappedLetter, "BK"};
  const Destination third = fresh_destination(rig, 'R');
  rig.table.destinations = {first.base(), missing.base(), third.base()};
  const std::string a = register_one(rig, first, '1', "a.txt");
  // Registering works although the drive does not answer, because the list file is not kept on the
  // destination drive. The last check of this test relies on that.
  register_one(rig, missing, '1', "x.txt");
  const std::string c = register_one(rig, third, '1', "c.txt");

  rig.run_backup(RunRequest::kAllDestinations);
  EXPECT_TRUE(bktest::exists(copy_at(first, a)));
  EXPECT_TRUE(bktest::exists(copy_at(third, c)));
  std::string expected = bk::store::drive_not_recognised_line(missing.root());
  // The expected line is built with its line end, which report_lines() does not give back, so the
  // last character is taken off before comparing.
  expected.pop_back();
  EXPECT_EQ(rig.report_lines(), std::vector<std::string>{expected});
  EXPECT_TRUE(rig.run.errors_occurred);
  // The silent destination's list is left as it was.
  rig.destination = missing;
  EXPECT_EQ(rig.list_lines('1').size(), 1u);
}

TEST(RunDriver, DestinationFolderWithAParentPartIsReportedAndNotRun) {
  EngineRig rig;
  const Destination first = rig.destination;
  // Nothing is registered for this destination, so the single report line expected below can only
  // come from its folder text. It stands first in the table, so the copy in the other destination
  // shows that the run goes on.
  const Destination unsafe{'R', "..\\" + bktest::unique_name()};
  rig.table.destinations = {unsafe.base(), first.base()};
  const std::string a = register_one(rig, first, '1', "a.txt");

  rig.run_backup(RunRequest::kAllDestinations);
  EXPECT_FALSE(bktest::exists(unsafe.base()));
  EXPECT_TRUE(bktest::exists(copy_at(first, a)));
  std::string expected = bk::store::access_denied_line(unsafe.base());
  expected.pop_back();
  EXPECT_EQ(rig.report_lines(), std::vector<std::string>{expected});
}

TEST(RunDriver, DamagedListEntriesArePassedOverWhereverTheyStand) {
  EngineRig rig;
  const Destination first = rig.destination;
  const Destination second = fresh_destination(rig, 'R');
  // "Q:" has no folder and "R" not even a colon. One stands before the first good entry and one
  // between the two; unlike a silent drive, neither counts as an error.
  rig.table.destinations = {"Q:", first.base(), "R", second.base()};
  const std::string a = register_one(rig, first, '1', "a.txt");
  const std::string b = register_one(rig, second, '1', "b.txt");

  rig.run_backup(RunRequest::kAllDestinations);
  EXPECT_TRUE(bktest::exists(copy_at(first, a)));
  EXPECT_TRUE(bktest::exists(copy_at(second, b)));
  EXPECT_FALSE(rig.run.errors_occurred);
}

TEST(RunDriver, WithoutFreeSpaceQueriesASilentDestinationShowsInFailedCopies) {
  EngineRig rig;
  // With the queries off, the drive check no longer reports the silent drive, so the copy is tried
  // and its failure gives the one report line.
  rig.run.free_space_queries = false;
  const Destination missing{bktest::TestDrives::kUnmappedLetter, "BK"};
  rig.destination = missing;
  rig.table.current = missing.base();
  rig.table.destinations = {missing.base()};
  const std::string a = rig.src("a.txt");
  rig.make_file(a, "a", 1);
  rig.register_files('1', {a});
  rig.run_backup();
  const std::vector<std::string> report = rig.report_lines();
  ASSERT_EQ(report.size(), 1u);
  // The system's message text varies, so only the five-character prefix and the destination's path
  // are compared.
  EXPECT_EQ(report[0].substr(0, 5), "(SYS)");
  EXPECT_NE(report[0].find(missing.base()), std::string::npos);
}

TEST(RunDriver, OnlyExistingNonEmptyListsAreWalkedAndAnEmptyListFileStays) {
  EngineRig rig;
  const std::string in2 = register_one(rig, rig.destination, '2', "two\\f2");
  const std::string in5 = register_one(rig, rig.destination, '5', "five\\f5");
  // The empty list of type '4' lies between two filled ones, and types '1' and '3' have no file at
  // all. The run must neither delete the empty file nor create a missing one.
  ASSERT_TRUE(bktest::write_file(rig.list_file('4'), ""));
  rig.run_backup();
  EXPECT_TRUE(bktest::exists(rig.dst(in2)));
  EXPECT_TRUE(bktest::exists(rig.dst(in5)));
  EXPECT_TRUE(bktest::exists(rig.list_file('4')));
  EXPECT_EQ(bktest::read_file(rig.list_file('4')), "");
  EXPECT_FALSE(bktest::exists(rig.list_file('1')));
}

TEST(RunDriver, AbortInTheFirstListEndsTheRunAfterSavingIt) {
  EngineRig rig;
  const Destination second = fresh_destination(rig, 'R');
  rig.table.destinations = {rig.destination.base(), second.base()};
  const std::string big = rig.src("two\\big.bin");
  // 5 << 20 is 5,242,880 bytes, enough for the message pump to be called while the copy is still
  // under way.
  rig.make_file(big, std::string(5 << 20, 'b'), 1);
  rig.run.copy_threads = 0;  // the engine copies it itself, and is cut in its copy
  rig.make_file(rig.src("two\\small.txt"), "s", 1);
  rig.register_folder('2', rig.src("two"));
  const std::string in3 = register_one(rig, rig.destination, '3', "three\\f3");
  const std::string other = register_one(rig, second, '1', "o.txt");
  // The abort is set only while the progress shows the big file, so it falls inside that copy and
  // not at a pump before the list.
  rig.on_pump = [&] {
    if (rig.progress.file_text() == big) rig.run.abort = true;
  };
  rig.run_backup(RunRequest::kAllDestinations);
  // The cut copy leaves no partial file behind, and neither the next list nor the next destination
  // is started.
  EXPECT_FALSE(bktest::exists(rig.dst(big)));
  EXPECT_FALSE(bktest::exists(rig.dst(in3)));
  EXPECT_FALSE(bktest::exists(copy_at(second, other)));
  // Both lines, big.bin and small.txt, survive the abort: a file not copied because of it keeps
  // its registration.
  EXPECT_EQ(rig.list_lines('2').size(), 2u);
  EXPECT_EQ(rig.report_lines().size(), 1u);
}

TEST(RunDriver, RunsWithoutErrorsLeaveNoReportOthersAConsolidatedOne) {
  EngineRig rig;
  // A report left from an earlier run must be gone after a run without errors, not just left
  // without new lines.
  ASSERT_TRUE(bktest::write_file(bk::store::kErrorReportFile, "old report\n"));
  const std::string a = rig.src("a.txt");
  rig.make_file(a, "a", 1);
  rig.register_files('1', {a});
  rig.run_backup();
  EXPECT_FALSE(rig.run.errors_occurred);
  bk::engine::settle_run_report(rig.run.errors_occurred);
  EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile));

  // The same failing file twice in one run: one line after consolidation.
  const std::string dir = rig.src("d");
  rig.make_file(dir + "\\f", "f", 1);
  rig.register_folder('2', dir);
  bk::platform::ErrorCode error = 0;
  // A folder is created exactly where the copy of the file f belongs, so each attempt to write
  // that copy fails. The trailing backslash makes the last part a folder as well.
  ASSERT_TRUE(bk::platform::create_folder_path(rig.dst(dir + "\\f") + "\\", error));
  rig.run_backup();
  ASSERT_TRUE(rig.run.errors_occurred);
  // A folder type handles the file in the first pass and again in the folder check, hence two
  // equal lines. They must be there before settling, or the single line afterwards would prove
  // nothing.
  ASSERT_EQ(rig.report_lines().size(), 2u);
  bk::engine::settle_run_report(rig.run.errors_occurred);
  EXPECT_EQ(rig.report_lines().size(), 1u);
}

TEST(RunDriver, NothingToBackUpStartsNoRun) {
  EngineRig rig;
  bk::store::DestinationTable empty;
  EXPECT_FALSE(bk::engine::begin_run(rig.run, rig.services, empty, RunRequest::kAllDestinations,
                                     rig.destination, rig.destination.base()));
  // Here the table is the rig's own, but "*" is passed where the call above gives a destination's
  // base, and it yields nothing to run.
  EXPECT_FALSE(bk::engine::begin_run(rig.run, rig.services, rig.table,
                                     RunRequest::kCurrentAndLinks, rig.destination, "*"));
  EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile));
}

TEST(RunDriver, ProgressTitleNamesTheDestinationAndItsLabel) {
  bk::engine::RunState run;
  run.current = Destination{'E', "鏡"};
  // Labels are indexed by drive letter counted from 'A', so E: uses slot 4; the letter has to be
  // upper case for the index to fit.
  run.volume_labels['E' - 'A'] = "USB";
  EXPECT_EQ(bk::engine::progress_title(run), "バックアップ先 E:\\鏡 【USB】");
}

}  // namespace
}  // namespace bkengine
