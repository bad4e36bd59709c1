// The home screen's destination handlers on a real program folder and real test drives:
// registration with its messages and the folder-name check, deletion with its list files,
// the current destination, the power-off list and the .eml option.
#include "shell/destination_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "recording_ask.h"
#include "store/data_folder_fixture.h"
#include "support/test_drives.h"

namespace bk::shell {
namespace {

using testing::RecordingAsk;
using testing::Shown;
using Strings = std::vector<std::string>;

// Every registration in these tests passes this folder as the last argument. No destination
// registered here equals it or lies below it.
constexpr char kProgram[] = "C:\\BK";

class DestinationHandlersTest : public store::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    state.list_screen.work.free_space_queries = true;
  }

  // A folder name on P that is not there yet.
  std::string fresh_name(const std::string& tail = "") {
    // Cuts the three bytes of "P:\", because registration takes the drive entry and the folder
    // name separately. `tail` lets a test choose the characters the name ends on.
    return drives.fresh_path('P').substr(3) + tail;
  }

  // The drive entry is the root followed by the label: "P:\BKP" with the folder "x" is stored as
  // "P:\x" and shown as "P:\x【BKP】". `asked` comes by reference so the test can read the messages
  // afterwards.
  bool register_on_p(RecordingAsk& asked, const std::string& folder) {
    return register_destination(state, asked.ask(), "P:\\BKP", folder, kProgram);
  }

  bktest::TestDrives drives;
  ShellState state;
};

TEST_F(DestinationHandlersTest, RegisteringAddsTheDestinationAndItsLabelSilently) {
  const std::string name = fresh_name("鏡");
  RecordingAsk asked;
  EXPECT_TRUE(register_on_p(asked, name));
  EXPECT_TRUE(asked.shown.empty());
  EXPECT_EQ(state.table.destinations, Strings{"P:\\" + name});
  EXPECT_EQ(state.volume_labels['P' - 'A'], "BKP");
  EXPECT_EQ(state.list_screen.work.current.drive, 0);  // registering does not choose
  EXPECT_FALSE(platform::folder_exists("P:\\" + name));  // made only by a backup

  // The same again is refused; a name one character longer is another destination.
  RecordingAsk again;
  EXPECT_FALSE(register_on_p(again, name));
  ASSERT_EQ(again.shown.size(), 1u);
  EXPECT_EQ(again.shown[0].text, "P:\\" + name + "【BKP】\nすでに登録済です");
  EXPECT_EQ(again.shown[0].mode, 0);
  EXPECT_TRUE(register_on_p(again, name + "2"));
  EXPECT_EQ(state.table.destinations, (Strings{"P:\\" + name, "P:\\" + name + "2"}));
}

// In the double-byte encoding used here 表 is 0x95 0x5C and ソ is 0x83 0x5C. The second byte equals
// a backslash, so a check byte by byte would refuse these names as holding a separator. "BK" is
// the plain case beside them.
TEST_F(DestinationHandlersTest, TrailBytesOfBackslashRegister) {
  for (const char* tail : {"表", "ソ", "BK"}) {
    SCOPED_TRACE(tail);
    RecordingAsk asked;
    const std::string name = fresh_name(tail);
    EXPECT_TRUE(register_on_p(asked, name));
    EXPECT_TRUE(asked.shown.empty());
    // The table is not cleared between the rounds, so the newest entry is the one to compare.
    EXPECT_EQ(state.table.destinations.back(), "P:\\" + name);
  }
}

TEST_F(DestinationHandlersTest, BadFolderNamesAreRefusedWithAMessage) {
  const char* const kHelp = "\nヘルプ（？）を参考にしてください";
  struct Case {
    std::string folder;
    // These messages open with the drive entry as picked, "P:\BKP", and not with the
    // "P:\name【BKP】" form, since there is no valid folder name to show yet.
    std::string message;
  } cases[] = {
      {"", std::string("P:\\BKP フォルダー名がありません") + kHelp},
      {"鏡\\写", std::string("P:\\BKP フォルダー名に使えない文字があります\n"
                              "（\\ / : * ? \" < > | や制御文字は使えません）") + kHelp},
      {"a:b", std::string("P:\\BKP フォルダー名に使えない文字があります\n"
                           "（\\ / : * ? \" < > | や制御文字は使えません）") + kHelp},
      {"..", std::string("P:\\BKP フォルダー名に「.」や「..」は使えません") + kHelp},
      {"鏡.", std::string("P:\\BKP フォルダー名の最後にスペースやピリオドは使えません") + kHelp},
      {std::string(257, 'a'), std::string("P:\\BKP フォルダー名が長すぎるため登録出来ません") + kHelp},
  };
  // One table serves all rounds, so a name accepted by mistake would also fail the empty check of
  // the rounds after it. The 257-byte name shows that this length is too long, not where the limit
  // lies.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    RecordingAsk asked;
    EXPECT_FALSE(register_on_p(asked, c.folder));
    ASSERT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(asked.shown[0].text, c.message);
    EXPECT_EQ(asked.shown[0].mode, 0);
    EXPECT_TRUE(state.table.destinations.empty());
  }
}

// ア is 0x83 0x41 and ヂ is 0x83 0x61. Folding case on single bytes would turn the 0x41 into 0x61
// and make two different folders one, so the comparison has to step over whole characters.
TEST_F(DestinationHandlersTest, NamesDifferingOnlyInLetterCaseAreOneDestination) {
  struct Case {
    std::string registered;
    std::string folder;  // typed on P
    bool refused;
  } cases[] = {
      {"P:\\bk", "BK", true},
      {"P:\\Bk鏡", "bK鏡", true},
      {"p:\\bk", "bk", true},      // the drive letter too
      {"P:\\bk", "bk2", false},    // a longer name is another folder
      {"P:\\ア", "ヂ", false},     // trail bytes 0x41 and 0x61 are no letters
      {"P:\\bk", "bj", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Written straight into the table, which replaces what the last round left and allows forms
    // such as "p:\bk" with a small drive letter.
    state.table.destinations = {c.registered};
    RecordingAsk asked;
    EXPECT_EQ(register_on_p(asked, c.folder), !c.refused);
    if (c.refused) {
      ASSERT_EQ(asked.shown.size(), 1u);
      // The message shows the name as typed now: with "P:\bk" registered and "BK" typed it reads
      // "P:\BK【BKP】".
      EXPECT_EQ(asked.shown[0].text, "P:\\" + c.folder + "【BKP】\nすでに登録済です");
      EXPECT_EQ(asked.shown[0].mode, 0);
      EXPECT_EQ(state.table.destinations, Strings{c.registered});
    } else {
      // Silence here also needs P to have no folder of that name, because an existing folder
      // brings up the overwrite question.
      EXPECT_TRUE(asked.shown.empty());
      EXPECT_EQ(state.table.destinations, (Strings{c.registered, "P:\\" + c.folder}));
    }
  }
}

TEST_F(DestinationHandlersTest, ThousandDestinationsAreTheMost) {
  // Fills the table with Q:\d0 to Q:\d999. The fresh name on P is neither a duplicate nor an
  // existing folder, which leaves the count as the reason for the refusal.
  for (int i = 0; i < 1000; ++i) state.table.destinations.push_back("Q:\\d" + std::to_string(i));
  RecordingAsk asked;
  EXPECT_FALSE(register_on_p(asked, fresh_name()));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text, "バックアップ先は1000箇所までです\n以降登録出来ません");
  EXPECT_EQ(state.table.destinations.size(), 1000u);
}

TEST_F(DestinationHandlersTest, AnExistingFolderAsksAndOnlyNoCancels) {
  struct Case {
    int answer;
    bool registered;
  } cases[] = {{1, true}, {2, false}, {0, true}};  // closing counts as yes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    state.table.destinations.clear();
    // The folder is really made on P, and that is what triggers the question. Its name without
    // "P:\" is then typed as the folder.
    const std::string folder = drives.fresh_folder('P');
    RecordingAsk asked({c.answer});
    EXPECT_EQ(register_on_p(asked, folder.substr(3)), c.registered);
    ASSERT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(asked.shown[0].text, folder + "【BKP】\nこのフォルダーはバックアップ先にすでに存在します\n"
                                            "上書きされますが、登録しますか？");
    EXPECT_EQ(asked.shown[0].mode, 4);
    EXPECT_EQ(state.table.destinations, c.registered ? Strings{folder} : Strings{});
  }
}

TEST_F(DestinationHandlersTest, ADriveThatDoesNotAnswerIsRefusedWhileDrivesAreProbed) {
  RecordingAsk asked;
  EXPECT_FALSE(register_destination(state, asked.ask(), "X:\\", "鏡", kProgram));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text,
            "バックアップ先ドライブ X:\\ が認識できません（USBメモリーが接触不良、　外付けHDDの"
            "電源が入っていない等々）\n");
  EXPECT_EQ(asked.shown[0].mode, 0);
  EXPECT_TRUE(state.table.destinations.empty());

  // Without any drive answering the start-up probe, nothing is asked of the drive.
  state.list_screen.work.free_space_queries = false;
  RecordingAsk unprobed;
  EXPECT_TRUE(register_destination(state, unprobed.ask(), "X:\\", "鏡", kProgram));
  EXPECT_EQ(state.table.destinations, Strings{"X:\\鏡"});
}

TEST_F(DestinationHandlersTest, ThePlaceholderEntryRegistersNothing) {
  RecordingAsk asked;
  // "-" names no drive. The handler returns false without a message, so a false result does not
  // imply that the user was told something.
  EXPECT_FALSE(register_destination(state, asked.ask(), "-", "鏡", kProgram));
  EXPECT_TRUE(asked.shown.empty());
  EXPECT_TRUE(state.table.destinations.empty());
}

// Starts from three registered destinations. The two on E have list files, named by the drive
// letter, the folder and a digit, as in E鏡1.ini. F:\表 has none.
class DeletionTest : public DestinationHandlersTest {
 protected:
  void SetUp() override {
    DestinationHandlersTest::SetUp();
    state.table.destinations = {"E:\\鏡", "E:\\写", "F:\\表"};
    // The handlers receive box entries such as "E:\鏡【USB】", so the labels must match the text in
    // the brackets.
    state.volume_labels['E' - 'A'] = "USB";
    state.volume_labels['F' - 'A'] = "HDD";
    for (const char* name : {"BkList\\E鏡1.ini", "BkList\\E鏡5.ini", "BkList\\E写1.ini"}) {
      put(name, "2C:\\Docs\ta.txt\t10000000000005\n");
    }
  }
};

TEST_F(DeletionTest, DeletingAskedAndYesRemovesTheEntryTheCurrentAndTheListFiles) {
  state.list_screen.work.current = engine::destination_from_entry("E:\\鏡");
  state.table.current = "E:\\鏡";
  RecordingAsk asked({1});
  EXPECT_TRUE(delete_destination(state, asked.ask(), "E:\\鏡【USB】"));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text,
            "E:\\鏡【USB】\n本当に登録を削除しますか？\n\nすでにバックアップ済みのファイルは削除しません");
  EXPECT_EQ(asked.shown[0].mode, 4);
  EXPECT_EQ(state.table.destinations, (Strings{"E:\\写", "F:\\表"}));
  EXPECT_EQ(state.list_screen.work.current.drive, 0);
  EXPECT_EQ(state.table.current, "");
  EXPECT_EQ(bytes_of("BkList\\E鏡1.ini"), "<missing>");
  EXPECT_EQ(bytes_of("BkList\\E鏡5.ini"), "<missing>");
  EXPECT_NE(bytes_of("BkList\\E写1.ini"), "<missing>");
}

TEST_F(DeletionTest, NoOrTheCloseMarkDeletesNothing) {
  // Closing the question counts as no here, unlike the overwrite question at registration, where
  // it counts as yes. The three entries and the files survive each round, so nothing is set up
  // again.
  for (int answer : {2, 0}) {
    SCOPED_TRACE(answer);
    RecordingAsk asked({answer});
    EXPECT_FALSE(delete_destination(state, asked.ask(), "E:\\鏡【USB】"));
    EXPECT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(state.table.destinations.size(), 3u);
    EXPECT_NE(bytes_of("BkList\\E鏡1.ini"), "<missing>");
  }
}

TEST_F(DeletionTest, PowerOffAndLinkedDestinationsAreRefusedFirst) {
  state.table.power_off = {"E:\\鏡"};
  // A link record reads "source > target", and either end blocks the deletion.
  state.table.links = {"E:\\写 > F:\\表"};
  struct Case {
    const char* entry;
    const char* message;
  } cases[] = {
      {"E:\\鏡【USB】",
       "E:\\鏡【USB】\nこれは「バックアップ後PC電源を切る」にも登録があります\nそちらを先に削除してください"},
      {"E:\\写【USB】",
       "E:\\写【USB】\nこれは「複数の連動バックアップ」にも登録があります\nそちらを先に削除してください"},
      {"F:\\表【HDD】連動先",
       "F:\\表【HDD】\nこれは「複数の連動バックアップ」にも登録があります\nそちらを先に削除してください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // No answer is prepared, since the refusal must come before the deletion question. One
    // recorded message of mode 0 proves that order.
    RecordingAsk asked;
    EXPECT_FALSE(delete_destination(state, asked.ask(), c.entry));
    ASSERT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(asked.shown[0].text, c.message);
    EXPECT_EQ(asked.shown[0].mode, 0);
  }
  EXPECT_EQ(state.table.destinations.size(), 3u);
  EXPECT_NE(bytes_of("BkList\\E鏡1.ini"), "<missing>");
}

TEST_F(DeletionTest, ListFilesAnotherDestinationStillNamesAreKept) {
  // E:\bk and E:\BK are two entries but one folder and one set of list files on Windows.
  state.table.destinations = {"E:\\bk", "E:\\BK"};
  // A single file on disk. The remaining E:\BK would look for EBK1.ini, which Windows resolves to
  // this same file.
  put("BkList\\Ebk1.ini", "2C:\\Docs\ta.txt\t10000000000005\n");
  RecordingAsk asked({1});
  EXPECT_TRUE(delete_destination(state, asked.ask(), "E:\\bk【USB】"));
  EXPECT_EQ(state.table.destinations, Strings{"E:\\BK"});
  EXPECT_NE(bytes_of("BkList\\Ebk1.ini"), "<missing>");
}

TEST_F(DeletionTest, TheBackedUpFolderOnTheDriveStays) {
  const std::string folder = drives.fresh_folder('P');
  put(folder + "\\a.txt", "backed up");
  state.table.destinations = {folder};
  state.volume_labels['P' - 'A'] = "BKP";
  RecordingAsk asked({1});
  EXPECT_TRUE(delete_destination(state, asked.ask(), folder + "【BKP】"));
  EXPECT_TRUE(state.table.destinations.empty());
  // Deleting a destination touches the table and the list files, while the copies on the backup
  // drive remain.
  EXPECT_EQ(bytes_of(folder + "\\a.txt"), "backed up");
}

TEST_F(DeletionTest, ChoosingMakesTheCurrentDestinationUnlessALinkTarget) {
  state.table.links = {"E:\\写 > F:\\表"};
  state.list_screen.last_displayed_type = '3';
  RecordingAsk asked;
  EXPECT_TRUE(choose_destination(state, asked.ask(), "E:\\鏡【USB】"));
  EXPECT_TRUE(asked.shown.empty());
  EXPECT_EQ(state.list_screen.work.current.drive, 'E');
  EXPECT_EQ(state.list_screen.work.current.folder, "鏡");
  EXPECT_EQ(state.table.current, "E:\\鏡");
  EXPECT_EQ(state.list_screen.last_displayed_type, 0);

  state.list_screen.last_displayed_type = '2';
  EXPECT_FALSE(choose_destination(state, asked.ask(), "F:\\表【HDD】連動先"));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text,
            "F:\\表【HDD】連動先\n連動バックアップ先はファイル等の登録内容を変更できません。");
  EXPECT_EQ(asked.shown[0].mode, 0);
  EXPECT_EQ(state.table.current, "E:\\鏡");
  EXPECT_EQ(state.list_screen.last_displayed_type, '2');
}

TEST_F(DeletionTest, PowerOffListAddTwiceAndDeleteAfterTheQuestion) {
  RecordingAsk asked;
  EXPECT_TRUE(add_power_off(state, asked.ask(), "F:\\表【HDD】"));
  EXPECT_TRUE(add_power_off(state, asked.ask(), "E:\\鏡【USB】"));
  EXPECT_TRUE(asked.shown.empty());
  EXPECT_FALSE(add_power_off(state, asked.ask(), "E:\\鏡【USB】"));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text, "E:\\鏡【USB】\nすでに登録済です");
  // The list keeps the order of adding, F before E, and stores the destination text without label
  // or brackets.
  EXPECT_EQ(state.table.power_off, (Strings{"F:\\表", "E:\\鏡"}));

  for (int answer : {2, 0}) {
    RecordingAsk refused({answer});
    EXPECT_FALSE(delete_power_off(state, refused.ask(), "F:\\表【HDD】"));
    ASSERT_EQ(refused.shown.size(), 1u);
    EXPECT_EQ(refused.shown[0].text, "F:\\表【HDD】\n本当に登録を削除しますか？");
    EXPECT_EQ(refused.shown[0].mode, 4);
  }
  EXPECT_EQ(state.table.power_off.size(), 2u);
  RecordingAsk yes({1});
  EXPECT_TRUE(delete_power_off(state, yes.ask(), "F:\\表【HDD】"));
  EXPECT_EQ(state.table.power_off, Strings{"E:\\鏡"});
  EXPECT_EQ(state.table.destinations.size(), 3u);  // still a destination
}

TEST_F(DeletionTest, AFullPowerOffListRefusesWithAMessage) {
  // E:\鏡 is not among these entries, so the refusal below comes from the full list and not from a
  // duplicate.
  for (int i = 0; i < 1000; ++i) state.table.power_off.push_back("Q:\\d" + std::to_string(i));
  RecordingAsk asked;
  EXPECT_FALSE(add_power_off(state, asked.ask(), "E:\\鏡【USB】"));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text,
            "「バックアップ後PC電源を切る」は1000箇所までです\n以降登録出来ません");
  EXPECT_EQ(asked.shown[0].mode, 0);
  EXPECT_EQ(state.table.power_off.size(), 1000u);
  // The last entry is still the old one, so the refused pick did not take its place.
  EXPECT_EQ(state.table.power_off.back(), "Q:\\d999");

  // One place freed, the same pick goes in.
  state.table.power_off.pop_back();
  RecordingAsk again;
  EXPECT_TRUE(add_power_off(state, again.ask(), "E:\\鏡【USB】"));
  EXPECT_TRUE(again.shown.empty());
  EXPECT_EQ(state.table.power_off.back(), "E:\\鏡");
}

TEST_F(DeletionTest, EmlOptionIsThePickedIndex) {
  choose_eml_option(state, 0);
  EXPECT_EQ(state.table.eml_option, 0);
  // An index of -1 leaves the stored option alone, so a box without a selection cannot write -1
  // into the table.
  choose_eml_option(state, -1);  // nothing picked
  EXPECT_EQ(state.table.eml_option, 0);
  choose_eml_option(state, 1);
  EXPECT_EQ(state.table.eml_option, 1);
}

}  // namespace
}  // namespace bk::shell
