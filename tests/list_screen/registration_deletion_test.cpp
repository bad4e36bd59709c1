// Deleting selected rows: rows mapped to lines through their kinds, whole folders in the
// folder types, the saved or deleted list file and the row selected afterwards.
#include <gtest/gtest.h>

#include "list_screen/registration_deletion.h"
#include "registration/registration_rig.h"
#include "store/list_files.h"
#include "store/list_sort.h"

namespace bkreg {
namespace {

using bk::list_screen::DeletionOutcome;

using bk::list_screen::DisplayRow;
using bk::list_screen::RowKind;

// Rows of the given kinds: 'F' a folder row, 'L' a file row (one line).
std::vector<DisplayRow> rows(const std::string& kinds) {
  std::vector<DisplayRow> out;
  for (char kind : kinds) {
    DisplayRow row;
    row.kind = kind == 'F' ? RowKind::kFolder : RowKind::kFile;
    out.push_back(row);
  }
  return out;
}

constexpr char kPartialMessage[] =
    "フォルダー内の全てのファイルが選択されていない所が 1 箇所あります\nミラーモードと増し分"
    "モードはフォルダー単位の削除になります\n\nここの削除処理はしません\n\nヘルプ(？)の注釈を"
    "見てください";

struct DeletionRig : RegistrationRig {
  // Stores `lines` as the list of its type and shows it.
  void show(const std::string& lines) {
    const char type = lines[lines.find('\t', lines.find('\t') + 1) + 1];
    write_list(type, lines);
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::store::load_list(list_file(type), state.list_screen.work.list, error));
    bk::store::folder_sort(state.list_screen.work.list);
    // The deletion takes the list's own type.
    state.list_screen.work.current_type = type == '1' ? '2' : '1';
  }
  bk::list_screen::DeletionResult remove(const std::string& kinds,
                                          const std::vector<int>& selected) {
    state.list_screen.work.delete_request = 1;
    return bk::list_screen::delete_selected(state.list_screen, rows(kinds), selected, services);
  }
};

const std::string kA = "P:\\A";
const std::string kB = "P:\\B";

TEST(Deletion, FileTypeRemovesExactlyTheSelectedFiles) {
  DeletionRig rig;
  rig.show(file_line(kA, "a", '1', 1) + file_line(kA, "b", '1', 2) + file_line(kA, "c", '1', 3));
  const auto result = rig.remove("FLLL", {1, 3});
  EXPECT_EQ(result.outcome, DeletionOutcome::kSaved);
  EXPECT_EQ(result.removed_lines, 2);
  EXPECT_EQ(rig.list_bytes('1'), file_line(kA, "b", '1', 2));
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 1);
  EXPECT_EQ(rig.state.list_screen.work.current_type, '1');
  EXPECT_EQ(rig.selected_row, 0);
  EXPECT_EQ(rig.state.list_screen.work.delete_request, 0);
  EXPECT_TRUE(rig.messages.empty());
}

// A line of a network folder (\\server\share\...) is shown and selected like any other; its
// deletion removes it, never writing its '0' mark back.
TEST(Deletion, ANetworkFolderLineIsRemovedLikeAnyOther) {
  DeletionRig rig;
  const std::string unc = "\\\\server\\share\\d";
  rig.show(file_line(kA, "a", '2', 1) + file_line(unc, "n.txt", '2', 2) +
           file_line(unc, "o.txt", '2', 3));
  // Rows: 0 P:\A\, 1 a, 2 \\server\share\d\, 3 n.txt, 4 o.txt.
  const auto result = rig.remove("FLFLL", {2, 3, 4});
  EXPECT_EQ(result.outcome, DeletionOutcome::kSaved);
  EXPECT_EQ(result.removed_lines, 2);
  EXPECT_EQ(rig.list_bytes('2'), file_line(kA, "a", '2', 1));
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 1);
}

TEST(Deletion, OnlyFolderRowsSelectedRemoveNothingWithoutAMessage) {
  DeletionRig rig;
  rig.show(file_line(kA, "a", '1', 1) + file_line(kB, "b", '1', 2));
  const auto result = rig.remove("FLFL", {0, 2});
  EXPECT_EQ(result.removed_lines, 0);
  EXPECT_TRUE(rig.messages.empty());
  EXPECT_EQ(rig.list_bytes('1'), file_line(kA, "a", '1', 1) + file_line(kB, "b", '1', 2));
  EXPECT_EQ(rig.selected_row, 0);
}

TEST(Deletion, NoSelectionIsToldAndChangesNothing) {
  DeletionRig rig;
  rig.show(file_line(kA, "a", '1', 1));
  const auto result = rig.remove("FL", {});
  EXPECT_EQ(result.outcome, DeletionOutcome::kNothingSelected);
  EXPECT_EQ(rig.messages, std::vector<std::string>{"選択した項目がありません"});
  EXPECT_EQ(rig.list_bytes('1'), file_line(kA, "a", '1', 1));
  EXPECT_EQ(rig.refills, 0);
}

TEST(Deletion, FolderTypesRemoveWholeFoldersAndSparePartlySelectedOnes) {
  DeletionRig rig;
  // Rows: A\ a b | B\ c d | C\ (folder-only)
  rig.show(file_line(kA, "a", '2', 1) + file_line(kA, "b", '2', 1) + file_line(kB, "c", '2', 1) +
           file_line(kB, "d", '2', 1) + folder_line("P:\\C", '2'));
  const auto result = rig.remove("FLLFLLFL", {1, 4, 5, 7});
  EXPECT_EQ(result.partial_folders, 1);
  EXPECT_EQ(rig.messages, std::vector<std::string>{kPartialMessage});
  // B fully selected and the registered empty folder C go; A stays whole.
  EXPECT_EQ(rig.list_bytes('2'), file_line(kA, "a", '2', 1) + file_line(kA, "b", '2', 1));
  EXPECT_EQ(rig.state.list_screen.work.list.folder_count, 1);
  EXPECT_EQ(rig.selected_row, 0);
}

TEST(Deletion, AllFileRowsOfAMirrorFolderRemoveItsLines) {
  DeletionRig rig;
  rig.show(file_line(kA, "a", '3', 1) + file_line(kB, "c", '3', 1) + file_line(kB, "d", '3', 1));
  rig.remove("FLFLL", {3, 4});
  EXPECT_EQ(rig.list_bytes('3'), file_line(kA, "a", '3', 1));
  EXPECT_TRUE(rig.messages.empty());
  EXPECT_EQ(rig.selected_row, 1);  // the row before the first selected, now the last one
}

TEST(Deletion, TheLastTwoFileRowsSelectTheRowJustBeforeThem) {
  DeletionRig rig;
  rig.show(file_line(kA, "a", '1', 1) + file_line(kA, "b", '1', 1) + file_line(kB, "c", '1', 1) +
           file_line(kB, "d", '1', 1));
  // Rows: 0 A\, 1 a, 2 b, 3 B\, 4 c, 5 d.
  rig.remove("FLLFLL", {4, 5});
  EXPECT_EQ(rig.list_bytes('1'), file_line(kA, "a", '1', 1) + file_line(kA, "b", '1', 1) );
  EXPECT_EQ(rig.selected_row, 2);  // row 3 is gone with B: the last row now
}

TEST(Deletion, RemovingEveryLineDeletesTheListFile) {
  DeletionRig rig;
  rig.show(folder_line(kA, '5'));
  const auto result = rig.remove("FL", {1});
  EXPECT_EQ(result.outcome, DeletionOutcome::kSaved);
  EXPECT_FALSE(bktest::exists(rig.list_file('5')));
  EXPECT_TRUE(rig.state.list_screen.work.list.empty());
  EXPECT_EQ(rig.refills, 1);
  EXPECT_EQ(rig.selected_row, -2);  // nothing to select
}

TEST(Deletion, APartlySelectedFolderStaysAsItWasWhateverItsStatusDigits) {
  // A line a run found and has not copied yet ('1') stays '1' when its folder is spared.
  DeletionRig rig;
  std::string added = file_line(kA, "a", '2', 1);
  added[0] = '1';
  const std::string lines = added + file_line(kA, "b", '2', 1);
  rig.show(lines);
  const auto result = rig.remove("FLL", {2});
  EXPECT_EQ(result.partial_folders, 1);
  EXPECT_EQ(result.removed_lines, 0);
  EXPECT_EQ(rig.list_bytes('2'), lines);
}

TEST(Deletion, DamagedLinesHaveNoRowAndStay) {
  DeletionRig rig;
  const std::string damaged = "2P:\\A no tabs here\n";
  rig.show(file_line(kA, "a", '1', 1) + damaged + file_line(kA, "b", '1', 1));
  rig.remove("FLL", {2});
  EXPECT_EQ(rig.list_bytes('1'), file_line(kA, "a", '1', 1) + damaged);
}

TEST(Deletion, ARequestDuringARegistrationIsDiscarded) {
  DeletionRig rig;
  rig.show(file_line(kA, "a", '1', 1));
  rig.state.list_screen.work.registration = bk::shell::RegistrationState::kMerge;
  const auto result = rig.remove("FL", {1});
  EXPECT_EQ(result.outcome, DeletionOutcome::kRefused);
  EXPECT_EQ(rig.state.list_screen.work.delete_request, 0);
  EXPECT_EQ(rig.list_bytes('1'), file_line(kA, "a", '1', 1));
  EXPECT_TRUE(rig.messages.empty());
}

}  // namespace
}  // namespace bkreg
