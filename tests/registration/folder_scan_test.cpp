// The folder scan over real trees: which folders are collected, which lines they give, the
// throttled progress and message dispatch, and the abort.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "registration/registration_rig.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;

std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(FolderScan, AnEmptyFolderGivesExactlyOneFolderOnlyLine) {
  RegistrationRig rig;
  rig.make_folder(rig.src("empty"));
  EXPECT_EQ(rig.drop('2', {rig.src("empty")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(), folder_line(rig.src("empty"), '2'));
  EXPECT_EQ(rig.folder_list(), std::vector<std::string>{rig.src("empty")});
  EXPECT_EQ(rig.state.list_screen.work.merge_new_files, 0);
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 1);
}

TEST(FolderScan, NamesBeginningWithADotArePassedOver) {
  RegistrationRig rig;
  rig.make_file(rig.src("a\\a.txt"), "12");
  rig.make_file(rig.src("a\\.hidden"), "123");
  rig.make_file(rig.src("a\\.git\\config"), "1");
  rig.make_file(rig.src("h\\.hidden"), "1");
  EXPECT_EQ(rig.drop('3', {rig.src("a"), rig.src("h")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(),
            file_line(rig.src("a"), "a.txt", '3', 2) + folder_line(rig.src("h"), '3'));
  // Only the last scan's folders are in the folder list, without .git.
  EXPECT_EQ(rig.folder_list(), std::vector<std::string>{rig.src("h")});
}

TEST(FolderScan, AllTypesCollectSubfoldersParentsFirstOthersOnlyTheDroppedFolder) {
  for (char type : {'2', '3', '4', '5'}) {
    SCOPED_TRACE(type);
    RegistrationRig rig;
    rig.make_file(rig.src("A\\B\\b1.txt"), "1");
    rig.make_file(rig.src("A\\B\\b2.txt"), "22");
    rig.make_folder(rig.src("A\\C"));
    rig.make_folder(rig.src("A\\B\\D"));
    ASSERT_EQ(rig.drop(type, {rig.src("A")}), DropOutcome::kMergePending);
    const std::vector<std::string> folders = rig.folder_list();
    const std::vector<std::string> lines = split_lines(rig.drop_lines());
    if (type == '2' || type == '4') {
      EXPECT_EQ(folders, std::vector<std::string>{rig.src("A")});
      EXPECT_EQ(rig.drop_lines(), folder_line(rig.src("A"), type));
      continue;
    }
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], rig.src("A"));
    auto at = [&](const std::string& f) {
      return std::find(folders.begin(), folders.end(), f) - folders.begin();
    };
    EXPECT_LT(at(rig.src("A\\B")), at(rig.src("A\\B\\D")));
    EXPECT_LT(at(rig.src("A\\C")), 4);
    // One line per file, folder-only lines for A, A\C and A\B\D; in the folder list's order.
    std::vector<std::string> expected = {
        folder_line(rig.src("A"), type), file_line(rig.src("A\\B"), "b1.txt", type, 1),
        file_line(rig.src("A\\B"), "b2.txt", type, 2), folder_line(rig.src("A\\C"), type),
        folder_line(rig.src("A\\B\\D"), type)};
    for (std::string& line : expected) line.pop_back();
    EXPECT_EQ(sorted(lines), sorted(expected));
    EXPECT_EQ(lines[0], expected[0]);
    EXPECT_EQ(rig.state.list_screen.work.merge_new_files, 2);
    EXPECT_EQ(rig.state.list_screen.work.list.line_count, 5);
  }
}

TEST(FolderScan, OneMessagePer101EntriesWithTheCounterRunningOnAcrossDrops) {
  RegistrationRig rig;
  for (int i = 0; i < 250; ++i) rig.make_file(rig.src("big\\f" + std::to_string(i)));
  rig.status.pointer_over = true;
  // Walk: 250 entries, a message after the 101st and the 202nd; listing: 1 folder (49).
  ASSERT_EQ(rig.drop('3', {rig.src("big")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.pumps, 2);
  EXPECT_EQ(rig.state.list_screen.work.scan_throttle, 49);
  const auto& calls = rig.status.calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "label red"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "subfolders 0"), 2);
  EXPECT_EQ(split_lines(rig.drop_lines()).size(), 250u);

  // The next drop starts at 49: 50 entries and 1 folder make 100, not yet past 100.
  rig.merge();
  rig.pumps = 0;
  for (int i = 0; i < 50; ++i) rig.make_file(rig.src("next\\g" + std::to_string(i)));
  ASSERT_EQ(rig.drop('3', {rig.src("next")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.pumps, 0);
  rig.merge();
  rig.pumps = 0;
  rig.make_file(rig.src("last\\h"));
  ASSERT_EQ(rig.drop('3', {rig.src("last")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.pumps, 1);
}

TEST(FolderScan, TheListingPhaseShowsTheRegisteredCountEvery101Folders) {
  RegistrationRig rig;
  for (int i = 0; i < 150; ++i) rig.make_file(rig.src("top\\s" + std::to_string(i) + "\\f"));
  ASSERT_EQ(rig.drop('5', {rig.src("top")}), DropOutcome::kMergePending);
  // Walk: 150 subfolders and their 150 files (a message at 101, 202); listing 151 folders
  // from 98 on: a message after the 3rd folder, then after the 104th.
  EXPECT_EQ(rig.pumps, 4);
  const auto& calls = rig.status.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "progress 2"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "progress 103"), calls.end());
  EXPECT_EQ(rig.state.list_screen.work.merge_new_files, 150);
}

TEST(FolderScan, AnAbortEndsTheWalkButListsWhatWasCollectedAndStartsNoFurtherItem) {
  RegistrationRig rig;
  for (int i = 0; i < 150; ++i) rig.make_folder(rig.src("A\\s" + std::to_string(i)));
  rig.make_file(rig.src("A\\file.txt"), "1");
  rig.make_file(rig.src("B\\b.txt"), "1");
  rig.on_pump = [&] { rig.state.list_screen.work.continue_flag = 0; };
  ASSERT_EQ(rig.drop('3', {rig.src("A"), rig.src("B")}), DropOutcome::kMergePending);
  // One in the walk, one in the listing of its 101 or 102 folders.
  EXPECT_EQ(rig.pumps, 2);
  // The walk stopped after its 101st entry: A and the subfolders met until then.
  const std::vector<std::string> folders = rig.folder_list();
  EXPECT_LE(folders.size(), 102u);
  EXPECT_GE(folders.size(), 101u);
  // A's own file is registered even when the walk stopped before reaching it.
  EXPECT_NE(rig.drop_lines().find(file_line(rig.src("A"), "file.txt", '3', 1)), std::string::npos);
  EXPECT_EQ(rig.drop_lines().find("b.txt"), std::string::npos);
  EXPECT_EQ(static_cast<std::size_t>(rig.state.list_screen.work.list.line_count), folders.size());
  EXPECT_EQ(rig.state.list_screen.work.continue_flag, 1);
}

}  // namespace
}  // namespace bkreg
