// The merge after a drop: the cross-type check and its report, the within-type removal,
// the closing message, the saved list and the folder selected afterwards.
#include <gtest/gtest.h>

#include "platform/error_codes.h"
#include "platform/files.h"
#include "registration/registration_rig.h"
#include "store/crc32.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;
using bk::shell::RegistrationState;

std::string cross_type_message(int count, const std::string& label) {
  return "ファイルの重複登録が他のタイプで " + std::to_string(count) +
         " 件あります\n実行ファイルと同じ場所にある「重複登録リスト.txt」を確認してください。"
         "\nリスト分は、このタイプ「" + label + "」での登録はしません。";
}

std::string duplicate_header(const std::string& label) {
  std::string header = today_header();
  header.pop_back();
  return header + "　登録タイプ[" + label + "]\n";
}

TEST(Merge, NewFilesAreAppendedSortedSavedAndTheirFirstFolderSelected) {
  RegistrationRig rig;
  rig.make_file(rig.src("b.txt"), "22");
  rig.make_file(rig.src("a.txt"), "1");
  rig.write_list('1', file_line("P:\\zz", "old", '1', 9));
  ASSERT_EQ(rig.drop('1', {rig.src("b.txt"), rig.src("a.txt")}), DropOutcome::kMergePending);
  const auto result = rig.merge();
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "a.txt", '1', 1) +
                                     file_line(rig.source, "b.txt", '1', 2) +
                                     file_line("P:\\zz", "old", '1', 9));
  EXPECT_EQ(rig.state.list_screen.work.list.bytes, rig.list_bytes('1'));
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 3);
  EXPECT_EQ(rig.state.list_screen.work.list.folder_count, 2);
  EXPECT_EQ(rig.selected_folder, rig.source + "\\");
  EXPECT_EQ(result.first_new_folder, rig.source + "\\");
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_EQ(rig.state.list_screen.work.merge_checked, 2);
  EXPECT_TRUE(rig.messages.empty());
  EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile));
  EXPECT_FALSE(bktest::exists(bk::store::kDuplicateReportFile));
}

TEST(Merge, AFileRegisteredUnderAnotherTypeIsReportedAndNotRegisteredAgain) {
  RegistrationRig rig;
  rig.make_file(rig.src("m\\x.txt"), "123");
  rig.make_file(rig.src("m\\y.txt"), "1");
  rig.drop_and_merge('2', {rig.src("m")});
  ASSERT_EQ(split_lines(rig.list_bytes('2')).size(), 2u);
  rig.messages.clear();

  rig.drop_and_merge('1', {rig.src("m\\x.txt")});
  EXPECT_EQ(rig.duplicate_report(),
            duplicate_header("ファイル") + rig.src("m\\x.txt") + "\tミラー(除外)\n");
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0], cross_type_message(1, "ファイル"));
  EXPECT_FALSE(bktest::exists(rig.list_file('1')));
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 0);
  // The lines of the report are in BkList\wList1.tmp as well.
  EXPECT_EQ(bktest::read_file(bk::store::kOtherTypeLinesFile),
            rig.src("m\\x.txt") + "\tミラー(除外)\n");

  // The next merge without duplicates deletes the report.
  rig.make_file(rig.src("z.txt"));
  rig.drop_and_merge('1', {rig.src("z.txt")});
  EXPECT_FALSE(bktest::exists(bk::store::kDuplicateReportFile));
}

TEST(Merge, ADamagedLineOfAnotherTypeDoesNotKeepTheFileOut) {
  // A line of another type's list whose first byte is no status is damaged: the runs never
  // copy it, so the same file dropped here must still be registered.
  RegistrationRig rig;
  rig.make_file(rig.src("o.txt"), "1");
  std::string damaged = file_line(rig.source, "o.txt", '2', 1);
  damaged[0] = '\xCB';
  rig.write_list('2', damaged);
  rig.drop_and_merge('1', {rig.src("o.txt")});
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "o.txt", '1', 1));
  EXPECT_FALSE(bktest::exists(bk::store::kDuplicateReportFile));
  EXPECT_EQ(rig.list_bytes('2'), damaged);
}

TEST(Merge, OfSomeDuplicateFilesOnlyTheOthersAreRegisteredAndTheFirstKeptFolderSelected) {
  RegistrationRig rig;
  rig.make_file(rig.src("A\\B\\in_b.txt"));
  rig.make_file(rig.src("A\\C\\in_c.txt"));
  rig.write_list('4', file_line(rig.src("A\\B"), "in_b.txt", '4', 1));
  rig.write_list('5', file_line(rig.src("A\\B"), "in_b.txt", '5', 1) +
                          folder_line(rig.src("A"), '5'));
  rig.drop_and_merge('3', {rig.src("A")});
  // The first matching line in digit order names the type.
  EXPECT_EQ(rig.duplicate_report(),
            duplicate_header("ミラー(全て)") + rig.src("A\\B\\in_b.txt") + "\t差分(除外)\n");
  // A's folder-only line was matched too (not reported), so A\C is the first new folder.
  EXPECT_EQ(rig.list_bytes('3'), file_line(rig.src("A\\C"), "in_c.txt", '3', 1));
  EXPECT_EQ(rig.selected_folder, rig.src("A\\C") + "\\");
}

TEST(Merge, KeysWithEqualCrcAreStillComparedByteForByte) {
  // "plumless" and "buckeroo" have the same CRC-32; so has every pair of keys made of them
  // with the same text before and after.
  ASSERT_EQ(bk::store::crc32("plumless"), bk::store::crc32("buckeroo"));
  RegistrationRig rig;
  ASSERT_EQ(bk::store::crc32(rig.source + "\tplumless"), bk::store::crc32(rig.source + "\tbuckeroo"));
  rig.make_file(rig.src("buckeroo"), "1");
  rig.write_list('2', file_line(rig.source, "plumless", '2', 1));
  rig.drop_and_merge('1', {rig.src("buckeroo")});
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "buckeroo", '1', 1));
  EXPECT_TRUE(rig.messages.empty());
}

// Keys are compared as the file system compares names: a path that differs from a
// registered one only in letter case names the same file and the same destination copy.
TEST(Merge, KeysThatDifferOnlyInLetterCaseAreOneKey) {
  RegistrationRig rig;
  rig.make_file(rig.src("C\\x.txt"), "1");
  rig.make_file(rig.src("D\\y.TXT"), "2");
  // Another type holds P:\...\c\X.txt: the drop of P:\...\C\x.txt is a cross-type duplicate.
  rig.write_list('2', file_line(rig.src("c"), "X.txt", '2', 1));
  rig.drop_and_merge('1', {rig.src("C\\x.txt")});
  EXPECT_FALSE(bktest::exists(rig.list_file('1')));
  EXPECT_EQ(rig.duplicate_report(), duplicate_header("ファイル") + rig.src("C\\x.txt") +
                                        "\t" + "ミラー(除外)" + "\n");
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0], cross_type_message(1, "ファイル"));

  // Within the type, on another drive letter as well: the registration there stays.
  rig.messages.clear();
  const std::string registered = file_line("R:" + rig.src("d").substr(2), "Y.txt", '1', 2);
  rig.write_list('1', registered);
  rig.drop_and_merge('1', {rig.src("D\\y.TXT")});
  EXPECT_EQ(rig.list_bytes('1'), registered);
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0],
            "1 件は、この登録タイプ内で、すでに登録済みです\n今回の登録処理はしません。");
}

TEST(Merge, TheSameFileTwiceInOneTypeIsRemovedWithTheWithinTypeMessage) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "1");
  rig.drop_and_merge('1', {rig.src("a.txt")});
  rig.drop_and_merge('1', {rig.src("a.txt")});
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "a.txt", '1', 1));
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0],
            "1 件は、この登録タイプ内で、すでに登録済みです\n今回の登録処理はしません。");
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 1);
}

TEST(Merge, CrLfLinesOfTheDropFileReadAsTheirLfLines) {
  // BkList\BkList.tmp with CR LF line ends (a file edited elsewhere): the CR is cut when the
  // merge reads it, so the list is saved with LF and the lines are no damaged lines.
  RegistrationRig rig;
  rig.make_file(rig.src("c\\p.txt"), "1");
  ASSERT_EQ(rig.drop('3', {rig.src("c")}), DropOutcome::kMergePending);
  std::string crlf = rig.drop_lines();
  ASSERT_EQ(crlf, file_line(rig.src("c"), "p.txt", '3', 1));
  crlf.insert(crlf.size() - 1, "\r");
  ASSERT_TRUE(bktest::write_file(bk::store::kDropLinesFile, crlf));
  rig.merge();
  EXPECT_EQ(rig.list_bytes('3'), file_line(rig.src("c"), "p.txt", '3', 1));
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 1);
}

TEST(Merge, ADropLineAnotherTypeHoldsIsNeverSavedWhateverItsFolderField) {
  // A BkList.tmp edited elsewhere with a line whose folder field names no drive: another
  // type holds the same line, so it stays out of this list instead of being saved marked.
  RegistrationRig rig;
  rig.make_file(rig.src("p.txt"), "1");
  ASSERT_EQ(rig.drop('1', {rig.src("p.txt")}), DropOutcome::kMergePending);
  const std::string odd = file_line("LR:\\C", "x.txt", '1', 1);
  rig.write_list('2', file_line("LR:\\C", "x.txt", '2', 1));
  ASSERT_TRUE(bktest::write_file(bk::store::kDropLinesFile, odd + rig.drop_lines()));
  ++rig.state.list_screen.work.merge_new_files;
  rig.merge();
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "p.txt", '1', 1));
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 1);
}

TEST(Merge, TheSameFolderOnTwoDrivesIsAWithinTypeDuplicateButNoCrossTypeOne) {
  RegistrationRig rig;
  const std::string relative = rig.source.substr(3);
  const std::string other = "R:\\" + relative;  // the same folder on another drive
  rig.make_file(rig.src("x.txt"), "1");
  rig.make_file(other + "\\x.txt", "1");
  rig.write_list('2', file_line(rig.source, "x.txt", '2', 1));
  rig.drop_and_merge('2', {other});
  EXPECT_EQ(rig.list_bytes('2'), file_line(rig.source, "x.txt", '2', 1));
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0].substr(0, 2), "1 ");

  // Under another type the drive letter counts: it is registered.
  rig.messages.clear();
  rig.drop_and_merge('4', {other});
  EXPECT_EQ(rig.list_bytes('4'), file_line(other, "x.txt", '4', 1));
  EXPECT_TRUE(rig.messages.empty());
  bk::platform::ErrorCode ignored = 0;
  bk::platform::delete_tree(other, ignored);
}

// A new line never takes the place of a registration the list holds: the new one is the
// duplicate, wherever its drive sorts. Among the new lines the first in sorted order stays.
TEST(Merge, AWithinTypeDuplicateIsAlwaysTheNewLine) {
  const struct {
    const char* name;
    bool existing_on_r;                 // the list holds R:\<d>\x.txt before the drop
    std::vector<std::string> dropped;   // relative to the source folder, "R" for R:\<d>\x.txt
    std::vector<std::string> kept;      // "P x", "P y", "R x": the lines the list ends with
    int duplicates;
  } cases[] = {
      {"existing on R:, dropped from P:", true, {"x.txt"}, {"R x"}, 1},
      {"existing on R:, one of two new", true, {"x.txt", "y.txt"}, {"P y", "R x"}, 1},
      {"existing on R:, dropped twice", true, {"x.txt", "R"}, {"R x"}, 2},
      {"both new: the first in sorted order", false, {"R", "x.txt"}, {"P x"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegistrationRig rig;
    const std::string other = "R:\\" + rig.source.substr(3);
    rig.make_file(rig.src("x.txt"), "1");
    rig.make_file(rig.src("y.txt"), "22");
    rig.make_file(other + "\\x.txt", "333");
    const std::string p_x = file_line(rig.source, "x.txt", '1', 1);
    const std::string p_y = file_line(rig.source, "y.txt", '1', 2);
    const std::string r_x = file_line(other, "x.txt", '1', 333);
    if (c.existing_on_r) rig.write_list('1', r_x);
    std::vector<std::string> paths;
    for (const std::string& item : c.dropped) {
      paths.push_back(item == "R" ? other + "\\x.txt" : rig.src(item));
    }
    ASSERT_EQ(rig.drop('1', paths), DropOutcome::kMergePending);
    const auto result = rig.merge();
    std::string expected;
    for (const std::string& k : c.kept) expected += k == "P x" ? p_x : k == "P y" ? p_y : r_x;
    EXPECT_EQ(rig.list_bytes('1'), expected);
    EXPECT_EQ(result.within_type_duplicates, c.duplicates);
    EXPECT_EQ(rig.messages,
              std::vector<std::string>{std::to_string(c.duplicates) +
                                       " 件は、この登録タイプ内で、すでに登録済みです\n"
                                       "今回の登録処理はしません。"});
    bk::platform::ErrorCode ignored = 0;
    bk::platform::delete_tree(other, ignored);
  }
}

// What the merge must read and cannot (a folder stands in its place: it exists, it is not
// gone) stops it: the not-read message names it, no list is saved, the error report stays,
// the list is shown as it was.
TEST(Merge, AMergeThatCannotReadWhatItNeedsSavesNothing) {
  for (const char* blocked : {"BkList.tmp", "2", "5"}) {
    SCOPED_TRACE(blocked);
    RegistrationRig rig;
    rig.make_file(rig.src("x.txt"), "1");
    rig.write_list('1', file_line("P:\\old", "kept", '1', 1));
    const std::string other_line = file_line(rig.source, "x.txt", '2', 1);
    ASSERT_EQ(rig.drop('1', {rig.src("x.txt")}), DropOutcome::kMergePending);
    const std::string name = std::string(blocked) == "BkList.tmp"
                                 ? std::string(bk::store::kDropLinesFile)
                                 : rig.list_file(blocked[0]);
    bk::platform::ErrorCode error = 0;
    bk::platform::delete_file(name, error);
    rig.make_folder(rig.program.path() + "\\" + name);
    rig.make_file(rig.program.path() + "\\" + name + "\\inside.txt", other_line);

    const auto result = rig.merge();
    EXPECT_FALSE(result.lists_read);
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.messages[0].rfind(name + "\n", 0), 0u) << rig.messages[0];
    EXPECT_NE(rig.messages[0].find("登録リストが読めないため、今回の登録処理はしません。"),
              std::string::npos);
    EXPECT_EQ(rig.list_bytes('1'), file_line("P:\\old", "kept", '1', 1));
    EXPECT_EQ(rig.state.list_screen.work.list.bytes, file_line("P:\\old", "kept", '1', 1));
    EXPECT_EQ(rig.state.list_screen.work.list.line_count, 1);
    EXPECT_EQ(rig.report(), today_header());
    EXPECT_FALSE(bktest::exists(bk::store::kDuplicateReportFile));
    EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
    EXPECT_TRUE(rig.selected_folder.empty());
  }
}

TEST(Merge, AnEmptyFolderAloneRegistersNothingAndLeavesNoReports) {
  RegistrationRig rig;
  rig.make_folder(rig.src("empty"));
  bktest::write_file(bk::store::kDuplicateReportFile, "old\n");
  ASSERT_EQ(rig.drop('2', {rig.src("empty")}), DropOutcome::kMergePending);
  rig.merge();
  EXPECT_FALSE(bktest::exists(rig.list_file('2')));
  EXPECT_TRUE(rig.messages.empty());
  EXPECT_FALSE(bktest::exists(bk::store::kDuplicateReportFile));
  EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile));
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
}

TEST(Merge, DuplicatesAndErrorsShareOneClosingMessage) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "1");
  rig.make_file(rig.src("b.txt"), "1");
  rig.write_list('3', file_line(rig.source, "a.txt", '3', 1));
  rig.drop_and_merge('1', {rig.src("a.txt"), rig.src("gone.txt"), rig.src("b.txt")});
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0], cross_type_message(1, "ファイル") + "\n\n" + kErrorsMessage);
  EXPECT_TRUE(bktest::exists(bk::store::kErrorReportFile));
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "b.txt", '1', 1));
}

TEST(Merge, ProgressIsShownAtTheStartAndEvery1001Lines) {
  RegistrationRig rig;
  for (int i = 0; i < 2003; ++i) rig.make_file(rig.src("many\\f" + std::to_string(i)));
  ASSERT_EQ(rig.drop('4', {rig.src("many")}), DropOutcome::kMergePending);
  rig.pumps = 0;
  rig.repaints = 0;
  std::vector<int> checked_at_pump;
  rig.on_pump = [&] { checked_at_pump.push_back(rig.state.list_screen.work.merge_checked); };
  rig.merge();
  EXPECT_EQ(checked_at_pump, (std::vector<int>{0, 1001, 2002}));
  EXPECT_EQ(rig.repaints, 4);  // start, the two dispatches, the end of the check
  EXPECT_EQ(rig.state.list_screen.work.merge_checked, 2003);
  EXPECT_EQ(rig.state.list_screen.work.merge_new_files, 2003);
  EXPECT_EQ(split_lines(rig.list_bytes('4')).size(), 2003u);
}

TEST(Merge, AListThatCannotBeSavedIsReportedAndShownAsTheFileHoldsIt) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "1");
  rig.write_list('1', file_line("P:\\old", "kept", '1', 1));
  ASSERT_EQ(rig.drop('1', {rig.src("a.txt")}), DropOutcome::kMergePending);
  // A read-only list file is never replaced (Windows refuses it): the save fails.
  const std::string list_path = rig.program.path() + "\\" + rig.list_file('1');
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::set_read_only(list_path, true, error)) << error;
  const auto result = rig.merge();
  EXPECT_FALSE(result.saved);
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0].rfind(rig.list_file('1'), 0), 0u);
  EXPECT_EQ(rig.list_bytes('1'), file_line("P:\\old", "kept", '1', 1));
  EXPECT_EQ(rig.state.list_screen.work.list.bytes, file_line("P:\\old", "kept", '1', 1));
  bk::platform::set_read_only(list_path, false, error);
}

TEST(Merge, ADeleteRequestThatCameDuringTheRegistrationIsDiscarded) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"));
  ASSERT_EQ(rig.drop('1', {rig.src("a.txt")}), DropOutcome::kMergePending);
  rig.on_pump = [&] { rig.state.list_screen.work.delete_request = 1; };
  rig.merge();
  EXPECT_EQ(rig.state.list_screen.work.delete_request, 0);
}

}  // namespace
}  // namespace bkreg
