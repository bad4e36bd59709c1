// The drop handler over real files: what each dropped item becomes in BkList\BkList.tmp,
// the error report and the messages, and how the drop ends.
#include <gtest/gtest.h>

#include "platform/error_codes.h"
#include "platform/last_error.h"
#include "registration/registration_rig.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;
using bk::shell::RegistrationState;

TEST(Drop, FilesOnTheFileTypeBecomeLinesWithTheirFolderAndSize) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "12345");
  rig.make_file(rig.src("表\\b.txt"), "");  // 表 ends with 0x5C: the TAB goes after it
  // A file in a drive's root folder: the folder field is just the drive.
  const std::string at_root = rig.drives.fresh_path('P');
  rig.make_file(at_root, "abc");

  EXPECT_EQ(rig.drop('1', {rig.src("a.txt"), rig.src("表\\b.txt"), at_root}),
            DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(), file_line(rig.source, "a.txt", '1', 5) +
                                  file_line(rig.source + "\\表", "b.txt", '1', 0) +
                                  file_line("P:", at_root.substr(3), '1', 3));
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kMerge);
  EXPECT_EQ(rig.state.list_screen.work.current_type, '1');
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 3);
  EXPECT_EQ(rig.state.list_screen.work.merge_new_files, 3);
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, 0);
  EXPECT_TRUE(rig.messages.empty());
  // The report was started for the drop and holds its date only.
  EXPECT_EQ(rig.report(), today_header());
  EXPECT_EQ(rig.state.list_screen.work.continue_flag, 1);
  ASSERT_FALSE(rig.status.calls.empty());
  EXPECT_EQ(rig.status.calls.front(), "clear");
  EXPECT_EQ(rig.status.calls[1], "label white");
  EXPECT_EQ(rig.status.calls.back(), "clear");
}

// Items refused with a message: nothing is written, the drop ends idle, the report goes.
struct RefusedCase {
  const char* name;
  char type;
  const char* item;  // under the source folder, or "<root>" for the source drive's root
  bool item_is_folder;
  const char* message_tail;  // after the path (and for the root: the whole text after it)
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedItems : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedItems, ShowTheirMessageAndWriteNothing) {
  const RefusedCase& c = GetParam();
  RegistrationRig rig;
  std::string path;
  if (std::string(c.item) == "<root>") {
    path = "P:\\";
  } else {
    path = rig.src(c.item);
    if (c.item_is_folder) rig.make_folder(path); else rig.make_file(path);
  }
  rig.write_list(c.type, file_line("P:\\old", "kept.txt", c.type, 1));

  EXPECT_EQ(rig.drop(c.type, {path}), DropOutcome::kNothingWritten);
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0], path + c.message_tail);
  EXPECT_EQ(rig.modes[0], 0);
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile));
  EXPECT_EQ(rig.drop_lines(), "");
  EXPECT_EQ(rig.list_bytes(c.type), file_line("P:\\old", "kept.txt", c.type, 1));
  // The list of the zone is the one shown now.
  EXPECT_EQ(rig.state.list_screen.work.list.bytes, file_line("P:\\old", "kept.txt", c.type, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Drop, RefusedItems,
    ::testing::Values(
        RefusedCase{"FolderOnFileType", '1', "dir", true,
                    "\n\n登録タイプがファイルですがフォルダーが混入しています\nこれは登録しません"},
        RefusedCase{"FileOnMirrorType", '3', "a.txt", false,
                    "\n\n登録タイプがフォルダーですがファイルが混入しています\nこれは登録しません"},
        RefusedCase{"FileOnDifferentialType", '4', "a.txt", false,
                    "\n\n登録タイプがフォルダーですがファイルが混入しています\nこれは登録しません"},
        RefusedCase{"DriveRoot", '2', "<root>", true,
                    "\nドライブを丸ごとバックアップするには\nドライブ内のファイル又はフォルダーを"
                    "全て選択してから登録してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drop, RefusedItemsAmongGoodOnesLeaveTheOthersRegistered) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "1");
  rig.make_folder(rig.src("dir"));
  rig.make_file(rig.src("b.txt"), "22");
  EXPECT_EQ(rig.drop('1', {rig.src("a.txt"), rig.src("dir"), "P:\\", rig.src("b.txt")}),
            DropOutcome::kMergePending);
  EXPECT_EQ(rig.messages.size(), 2u);
  EXPECT_EQ(rig.drop_lines(),
            file_line(rig.source, "a.txt", '1', 1) + file_line(rig.source, "b.txt", '1', 2));
}

TEST(Drop, AnUnansweringDestinationDriveChangesNothing) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"));
  rig.state.list_screen.work.current.drive = bktest::TestDrives::kUnmappedLetter;
  bktest::write_file(bk::store::kErrorReportFile, "earlier report\n");

  EXPECT_EQ(rig.drop('1', {rig.src("a.txt")}), DropOutcome::kDriveNotRecognised);
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0],
            "バックアップ先ドライブ X:\\ が認識できません（USBメモリーが接触不良、　外付けHDDの"
            "電源が入っていない等々）\n");
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_EQ(rig.report(), "earlier report\n");
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
}

TEST(Drop, WithoutAnyAnsweringDriveAtStartUpSizesAreNotChecked) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"));
  rig.state.list_screen.work.current.drive = bktest::TestDrives::kUnmappedLetter;
  rig.state.list_screen.work.free_space_queries = false;
  EXPECT_EQ(rig.drop('1', {rig.src("a.txt")}), DropOutcome::kMergePending);
  EXPECT_TRUE(rig.messages.empty());
}

TEST(Drop, OutsideTheZonesOrDuringARegistrationTheDropIsIgnored) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"));
  EXPECT_EQ(rig.drop(0, {rig.src("a.txt")}), DropOutcome::kIgnored);
  for (RegistrationState busy : {RegistrationState::kLoaded, RegistrationState::kScanning,
                                 RegistrationState::kMerge}) {
    rig.state.list_screen.work.registration = busy;
    EXPECT_EQ(rig.drop('1', {rig.src("a.txt")}), DropOutcome::kIgnored);
    EXPECT_EQ(rig.state.list_screen.work.registration, busy);
  }
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
  EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile));
}

TEST(Drop, ASecondDropDuringTheScanIsRefusedAndTheFirstGoesOn) {
  RegistrationRig rig;
  for (int i = 0; i < 120; ++i) rig.make_file(rig.src("d\\f" + std::to_string(i)));
  rig.make_file(rig.src("other.txt"));
  DropOutcome second = DropOutcome::kMergePending;
  rig.on_pump = [&] {
    second = rig.drop('1', {rig.src("other.txt")});
  };
  EXPECT_EQ(rig.drop('3', {rig.src("d")}), DropOutcome::kMergePending);
  EXPECT_GE(rig.pumps, 1);
  EXPECT_EQ(second, DropOutcome::kIgnored);
  EXPECT_EQ(rig.state.list_screen.work.current_type, '3');
  EXPECT_EQ(split_lines(rig.drop_lines()).size(), 120u);
  EXPECT_EQ(rig.drop_lines().find("other.txt"), std::string::npos);
}

TEST(Drop, AnItemWhoseAttributesCannotBeReadIsReportedAndNotRegistered) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "1");
  const std::string gone = rig.src("gone.txt");
  EXPECT_EQ(rig.drop('1', {gone, rig.src("a.txt")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.report(),
            today_header() + "(SYS)" +
                bk::platform::system_error_text(bk::platform::kErrorFileNotFound) + gone + "\n");
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, 1);
  EXPECT_EQ(rig.drop_lines(), file_line(rig.source, "a.txt", '1', 1));

  // Alone it ends the drop with the error message.
  RegistrationRig alone;
  EXPECT_EQ(alone.drop('2', {alone.src("missing")}), DropOutcome::kNothingWritten);
  ASSERT_EQ(alone.messages.size(), 1u);
  EXPECT_EQ(alone.messages[0], kErrorsMessage);
  EXPECT_TRUE(bktest::exists(bk::store::kErrorReportFile));
}

// A name of 300 characters, which no file system holds: the drop reports it with the error
// the system gives for it (too long natively, not found under Wine) and goes on.
TEST(Drop, AnItemTheSystemCannotReachIsReportedWithItsErrorAndTheRestGoesOn) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "1");
  const std::string too_long = rig.source + "\\" + std::string(300, 'n');
  bk::platform::FileInfo info;
  bk::platform::ErrorCode error = 0;
  ASSERT_FALSE(bk::platform::file_info(too_long, info, error));
  ASSERT_NE(error, 0u);
  EXPECT_EQ(rig.drop('1', {too_long, rig.src("a.txt")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.report(),
            today_header() + "(SYS)" + bk::platform::system_error_text(error) + too_long + "\n");
  EXPECT_EQ(rig.drop_lines(), file_line(rig.source, "a.txt", '1', 1));
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, 1);
}

// Double-byte names make paths longer than 259 bytes that are still short for the system.
// An item of the wrong kind gets its own message; of the right kind it is registered like
// any other, whatever its length.
TEST(Drop, ALongItemIsToldByItsKindAndRegisteredWhenItFits) {
  RegistrationRig rig;
  std::string name;
  for (int i = 0; i < 70; ++i) name += "資";
  const std::string parent = rig.src(name);
  const std::string folder = parent + "\\" + name;
  const std::string file = parent + "\\" + name + ".txt";
  rig.make_folder(folder);
  rig.make_file(folder + "\\in.txt", "abc");
  rig.make_file(file, "12");
  ASSERT_GT(file.size(), 290u);
  const struct {
    char zone;
    std::string item;
    std::string message;  // empty: registered, its line handed to the merge
    std::string line;
  } cases[] = {
      {'1', folder,
       folder + "\n\n登録タイプがファイルですがフォルダーが混入しています\nこれは登録しません",
       ""},
      {'4', file,
       file + "\n\n登録タイプがフォルダーですがファイルが混入しています\nこれは登録しません",
       ""},
      {'1', file, "", file_line(parent, name + ".txt", '1', 2)},
      {'4', folder, "", file_line(folder, "in.txt", '4', 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.zone) + (c.item == file ? " file" : " folder"));
    rig.messages.clear();
    if (c.message.empty()) {
      EXPECT_EQ(rig.drop(c.zone, {c.item}), DropOutcome::kMergePending);
      EXPECT_TRUE(rig.messages.empty());
      EXPECT_EQ(rig.drop_lines(), c.line);
      EXPECT_EQ(rig.state.list_screen.work.drop_errors, 0);
      rig.merge();
    } else {
      EXPECT_EQ(rig.drop(c.zone, {c.item}), DropOutcome::kNothingWritten);
      EXPECT_EQ(rig.messages, std::vector<std::string>{c.message});
      EXPECT_FALSE(bktest::exists(bk::store::kErrorReportFile));
    }
  }
}

TEST(Drop, TheZonesListIsLoadedBeforeTheDropAndTheLineCountRaised) {
  RegistrationRig rig;
  rig.write_list('2', folder_line("P:\\x", '2') + file_line("P:\\y", "b", '2', 1));
  rig.make_file(rig.src("d\\f.txt"), "abc");
  EXPECT_EQ(rig.drop('2', {rig.src("d")}), DropOutcome::kMergePending);
  EXPECT_EQ(rig.state.list_screen.work.list.bytes,
            folder_line("P:\\x", '2') + file_line("P:\\y", "b", '2', 1));
  EXPECT_EQ(rig.state.list_screen.work.list.line_count, 3);
  EXPECT_GE(rig.refills, 1);
}

TEST(Drop, AListFileThatCannotBeReadStopsTheDropBeforeAnythingIsWritten) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"));
  // A folder where the list file should be: it exists but cannot be read as a file.
  rig.make_folder(rig.program.path() + "\\" + rig.list_file('1'));
  EXPECT_EQ(rig.drop('1', {rig.src("a.txt")}), DropOutcome::kListNotRead);
  ASSERT_EQ(rig.messages.size(), 1u);
  EXPECT_EQ(rig.messages[0].rfind(rig.list_file('1'), 0), 0u);
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
}

constexpr std::size_t kMiB = 1 << 20;

TEST(Drop, SizesAddUpAgainstTheFreeSpaceAndARefusedFileStaysInTheTotal) {
  RegistrationRig rig;
  BKTEST_REQUIRE_SMALL_DRIVE(rig.drives, 'S');
  const std::string destination = rig.drives.fresh_path('S');
  rig.state.list_screen.work.current.drive = 'S';
  rig.state.list_screen.work.current.folder = destination.substr(3);
  // 8 MiB drive: the first fits, the second passes the free space alone, the third is small
  // but comes after the second in the total.
  rig.make_file(rig.src("1.bin"), std::string(1 * kMiB, '1'));
  rig.make_file(rig.src("2.bin"), std::string(9 * kMiB, '2'));
  rig.make_file(rig.src("3.bin"), "3");

  EXPECT_EQ(rig.drop('1', {rig.src("1.bin"), rig.src("2.bin"), rig.src("3.bin")}),
            DropOutcome::kMergePending);
  EXPECT_EQ(rig.drop_lines(), file_line(rig.source, "1.bin", '1', kMiB));
  EXPECT_EQ(rig.report(),
            today_header() +
                "(ENT)ドライブ S:\\ の空き領域不足で登録しません。" + rig.src("2.bin") + "\n" +
                "(ENT)ドライブ S:\\ の空き領域不足で登録しません。" + rig.src("3.bin") + "\n");
  EXPECT_EQ(rig.state.list_screen.work.drop_errors, 2);
}

}  // namespace
}  // namespace bkreg
