// The home screen's boxes in a real window: entries, selection and dropped widths after a
// fill, the drive list from the test drives, and each box pick through WM_COMMAND with the
// message dialog it opens answered from a helper thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog/dialog_texts.h"
#include "dialog/message_dialog_win32.h"
#include "dialog_answerer_win32.h"
#include "engine/message_pump_win32.h"
#include "engine/screen_metrics_win32.h"
#include "shell/home_boxes_win32.h"
#include "shell/home_commands_win32.h"
#include "shell/main_window_layout.h"
#include "shell/help_polling_win32.h"
#include "shell/main_window_win32.h"
#include "store/data_folder_fixture.h"
#include "support/test_drives.h"

namespace bk::shell {
namespace {

using testing::DialogAnswerer;
using testing::kCloseDialog;
using Strings = std::vector<std::string>;
using Captions = std::vector<std::vector<std::string>>;

// Each dialog the answerer meets adds one such caption list to its buttons, so Captions{kYesNo}
// means exactly one dialog with those two buttons, and Captions{} means that none opened.
const Strings kOk = {dialog::kOkCaption};
const Strings kYesNo = {dialog::kYesCaption, dialog::kNoCaption};
const Strings kLinkRename = {dialog::kLinkCaption, dialog::kRenameCaption};

// As narrow as the source and target boxes (8u): a dropped list is never narrower than its box.
constexpr int kBoxWidth = 56;

// A window procedure gets no fixture pointer, so the running test's state is reached through this
// one. It stays null until SetUp has created every box and is null again from the start of
// TearDown.
ShellState* g_state = nullptr;

// Offers each WM_COMMAND to on_home_box_command and ends the message only if that returns true;
// everything else gets the default handling. The null check is needed because messages also arrive
// while the window is being created and destroyed.
LRESULT CALLBACK test_home_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && g_state != nullptr &&
      on_home_box_command(window, *g_state, wparam)) {
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// A main window with the home screen's boxes at their ids and with their styles.
class HomeBoxesWindowTest : public store::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = test_home_procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BkHomeBoxesTest";
    // The class outlives the window, so when several tests run in one process the later calls fail
    // and the first registration keeps serving. A zero result is therefore no reason to stop.
    RegisterClassA(&wc);
    // A popup without a border has a client area of the full 434 by 378 pixels, which is 62 by 54
    // units at font unit 7.
    window = CreateWindowExA(0, wc.lpszClassName, "home", WS_POPUP | WS_VISIBLE, 0, 0, 434, 378,
                             nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    const DWORD sorted = CBS_SORT | CBS_NOINTEGRALHEIGHT;
    // The drive box is created without CBS_SORT because its entries must stay in the order they
    // were added; the drive list test relies on that.
    combo(kDriveBoxId, 0);
    for (int id : {kRegisteredBoxId, kDestinationBoxId, kPowerOffAddBoxId, kPowerOffBoxId,
                   kSourceBoxId, kTargetBoxId, kLinkBoxId}) {
      combo(id, sorted);
    }
    HWND eml = combo(kEmlBoxId, CBS_SORT);
    // CB_INSERTSTRING places an entry at the given index even in a CBS_SORT box, where
    // CB_ADDSTRING would sort it. The indexes matter: はい at 0 and いいえ at 1 are the values that
    // eml_option takes.
    SendMessageA(eml, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("はい"));
    SendMessageA(eml, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("いいえ"));
    CreateWindowExA(0, "EDIT", "鏡", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 210,
                    49, 203, 21, window, reinterpret_cast<HMENU>(kFolderBoxId), nullptr, nullptr);
    state.list_screen.font_unit = 7;
    state.list_screen.work.free_space_queries = true;
    g_state = &state;
  }

  void TearDown() override {
    // Cleared before DestroyWindow, which sends its messages synchronously, so that the procedure
    // no longer touches the state while the window goes away. The boxes are destroyed with their
    // parent.
    g_state = nullptr;
    if (window != nullptr) DestroyWindow(window);
    DataFolderTest::TearDown();
  }

  // All combo boxes share one position and overlap, which works because the tests address them by
  // id through messages. For a child window the menu argument is the control id that box() looks
  // up, and the height of 300 includes the dropped list.
  HWND combo(int id, DWORD style) {
    return CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | style,
                           21, 49, kBoxWidth, 300, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           nullptr, nullptr);
  }

  HWND box(int id) const { return GetDlgItem(window, id); }

  // Picks `entry` in box `id` as the user does and sends the box's CBN_SELENDOK.
  void pick(int id, const std::string& entry) {
    const Strings entries = box_entries(box(id));
    const auto found = std::find(entries.begin(), entries.end(), entry);
    ASSERT_NE(found, entries.end()) << entry;
    // CB_SETCURSEL sends the parent no notification, so the WM_COMMAND has to follow by hand, with
    // the id in the low word and the notification code in the high word. SendMessageA returns only
    // after the handler has finished, including any dialog it opened.
    SendMessageA(box(id), CB_SETCURSEL, found - entries.begin(), 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(box(id)));
  }

  // Picks and answers the dialogs that follow; returns the buttons of every dialog seen.
  Captions pick_answering(int id, const std::string& entry, Strings presses) {
    // The answerer must exist before the pick, because pick() blocks inside the handler while a
    // dialog is open. The buttons are read only after finish().
    DialogAnswerer answerer(std::move(presses));
    pick(id, entry);
    answerer.finish();
    return answerer.buttons;
  }

  // The sorted boxes follow the system's collation, so tests compare contents in plain byte order
  // instead. There E:\鏡2 comes before E:\鏡【, since the digit is smaller than the bracket's first
  // byte.
  static Strings sorted(Strings entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  // The one link makes F:\写 a link target, so its entry carries the mark 連動先. E:\鏡 is a prefix of
  // E:\鏡2, which exposes a lookup that compares only the beginning. The current destination is
  // held in two places, and both are set here.
  void set_tables() {
    state.table.destinations = {"F:\\写", "E:\\鏡2", "E:\\鏡"};
    state.table.links = {"E:\\鏡 > F:\\写"};
    state.volume_labels['E' - 'A'] = "USB";
    state.volume_labels['F' - 'A'] = "HDD";
    state.list_screen.work.current = engine::destination_from_entry("E:\\鏡");
    state.table.current = "E:\\鏡";
  }

  HWND window = nullptr;
  ShellState state;
};

TEST_F(HomeBoxesWindowTest, RefreshFillsEveryBoxWithEntriesSelectionAndDroppedWidth) {
  set_tables();
  state.table.power_off = {"E:\\鏡2"};
  refresh_boxes(window, state);
  const Strings all = {"E:\\鏡2【USB】", "E:\\鏡【USB】", "F:\\写【HDD】連動先"};
  for (int id : {kRegisteredBoxId, kDestinationBoxId, kPowerOffAddBoxId, kSourceBoxId, kTargetBoxId}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(sorted(box_entries(box(id))), all);
    // The width is the longest entry's byte count plus 2, times the font unit. Japanese characters
    // take two bytes, so F:\写【HDD】連動先 has 3 + 2 + 7 + 6 = 18 bytes, and the list is 20 * 7 = 140
    // pixels wide.
    EXPECT_EQ(SendMessageA(box(id), CB_GETDROPPEDWIDTH, 0, 0), (18 + 2) * 7);
  }
  // The current destination's own entry, though E:\鏡2 also begins with its text.
  EXPECT_EQ(selected_entry(box(kDestinationBoxId)), "E:\\鏡【USB】");
  EXPECT_EQ(SendMessageA(box(kRegisteredBoxId), CB_GETCURSEL, 0, 0), 0);
  // E:\鏡2 is on the power-off list and yet still appears in the add box above. An entry that is
  // already registered is thus refused when it is picked, not left out of the box.
  EXPECT_EQ(box_entries(box(kPowerOffBoxId)), Strings{"E:\\鏡2【USB】"});
  // E:\鏡2【USB】 has 3 + 2 + 1 + 7 = 13 bytes. The link record below also comes to 13, as 5 + 3 + 5,
  // so both lists are 15 * 7 = 105 pixels wide.
  EXPECT_EQ(SendMessageA(box(kPowerOffBoxId), CB_GETDROPPEDWIDTH, 0, 0), (13 + 2) * 7);
  EXPECT_EQ(box_entries(box(kLinkBoxId)), Strings{"E:\\鏡 > F:\\写"});
  EXPECT_EQ(selected_entry(box(kLinkBoxId)), "E:\\鏡 > F:\\写");
  EXPECT_EQ(SendMessageA(box(kLinkBoxId), CB_GETDROPPEDWIDTH, 0, 0), (13 + 2) * 7);

  // No current destination: the first entry; an empty table: no selection.
  state.list_screen.work.current = engine::Destination();
  state.table.power_off.clear();
  refresh_boxes(window, state);
  EXPECT_EQ(SendMessageA(box(kDestinationBoxId), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageA(box(kPowerOffBoxId), CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(box(kPowerOffBoxId), CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(HomeBoxesWindowTest, DriveListShowsTheTestDrivesWithLabels) {
  bktest::TestDrives drives;
  refresh_drive_box(window, state);
  const Strings entries = box_entries(box(kDriveBoxId));
  const auto at = std::find(entries.begin(), entries.end(), "P:\\BKP");
  ASSERT_NE(at, entries.end());
  ASSERT_LT(at + 2, entries.end());
  EXPECT_EQ(*(at + 1), "Q:\\BKQ");  // letter order, the box is not sorted
  EXPECT_EQ(*(at + 2), "R:\\BKR");
  for (const std::string& e : entries) EXPECT_NE(e.substr(0, 2), "X:");
  EXPECT_EQ(SendMessageA(box(kDriveBoxId), CB_GETCURSEL, 0, 0), 0);
  // Filling the drive box also stores the labels by drive letter in the state, and the other boxes
  // take the text between 【 and 】 from there.
  EXPECT_EQ(state.volume_labels['Q' - 'A'], "BKQ");
}

TEST_F(HomeBoxesWindowTest, PointerOnTheDriveBoxRefreshesItOncePerVisit) {
  bktest::TestDrives drives;
  ReleaseDC(nullptr, GetDC(nullptr));  // Wine drops the first SetCursorPos before this
  const auto point_at = [this](int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
  };
  point_at(300, 300);
  EXPECT_FALSE(poll_drive_box_hover(window, state));
  // SetUp leaves the drive box empty, so a count of 0 proves that a pointer outside the zone
  // caused no fill. At font unit 7 the zone ends at x = 28 * 7 = 196, and 300 lies beyond it.
  EXPECT_EQ(SendMessageA(box(kDriveBoxId), CB_GETCOUNT, 0, 0), 0);
  // The test's own box ends at x = 21 + 56 = 77, so a hit at 100 shows that the zone is measured
  // in font units and not taken from the control's rectangle.
  point_at(100, 60);  // 3u < x < 28u, 7u < y < 10u
  EXPECT_TRUE(poll_drive_box_hover(window, state));
  EXPECT_EQ(state.volume_labels['P' - 'A'], "BKP");
  const LRESULT drives_listed = SendMessageA(box(kDriveBoxId), CB_GETCOUNT, 0, 0);
  EXPECT_GE(drives_listed, 3);
  // Emptying the box makes a second fill visible: while the pointer stays inside, the count has to
  // remain 0.
  SendMessageA(box(kDriveBoxId), CB_RESETCONTENT, 0, 0);
  point_at(120, 65);
  EXPECT_FALSE(poll_drive_box_hover(window, state));  // still there: no second refresh
  EXPECT_EQ(SendMessageA(box(kDriveBoxId), CB_GETCOUNT, 0, 0), 0);
  // The bounds are exclusive, so y = 70, exactly 10 units, already counts as having left. That
  // poll ends the visit, and the return to y = 69 starts a new one with its own refresh.
  point_at(120, 70);
  EXPECT_FALSE(poll_drive_box_hover(window, state));
  point_at(120, 69);
  EXPECT_TRUE(poll_drive_box_hover(window, state));
  EXPECT_EQ(SendMessageA(box(kDriveBoxId), CB_GETCOUNT, 0, 0), drives_listed);
}

TEST_F(HomeBoxesWindowTest, DriveBoxPickRegistersOrTellsWhy) {
  bktest::TestDrives drives;
  refresh_drive_box(window, state);
  SetWindowTextA(box(kFolderBoxId), "");
  // Both refusals, for the empty name and for the colon, must come before anything is stored, so
  // the table is still empty after each.
  EXPECT_EQ(pick_answering(kDriveBoxId, "P:\\BKP", {dialog::kOkCaption}), Captions{kOk});
  EXPECT_EQ(dialog::last_message(), "P:\\BKP フォルダー名がありません\nヘルプ（？）を参考にしてください");
  EXPECT_TRUE(state.table.destinations.empty());

  SetWindowTextA(box(kFolderBoxId), "鏡:");
  EXPECT_EQ(pick_answering(kDriveBoxId, "P:\\BKP", {dialog::kOkCaption}), Captions{kOk});
  EXPECT_EQ(dialog::last_message().substr(0, 44), "P:\\BKP フォルダー名に使えない文字があります\n");
  EXPECT_TRUE(state.table.destinations.empty());

  const std::string name = drives.fresh_path('P').substr(3) + "表";
  SetWindowTextA(box(kFolderBoxId), name.c_str());
  EXPECT_EQ(pick_answering(kDriveBoxId, "P:\\BKP", {}), Captions{});
  EXPECT_EQ(state.table.destinations, Strings{"P:\\" + name});
  // The pick also refills the other boxes, with the drive's label added to the stored path,
  // without a separate refresh call from the test.
  EXPECT_EQ(box_entries(box(kRegisteredBoxId)), Strings{"P:\\" + name + "【BKP】"});
  EXPECT_EQ(box_entries(box(kTargetBoxId)), Strings{"P:\\" + name + "【BKP】"});

  // An existing folder asks; closing the question registers.
  const std::string existing = drives.fresh_folder('Q');
  SetWindowTextA(box(kFolderBoxId), existing.substr(3).c_str());
  EXPECT_EQ(pick_answering(kDriveBoxId, "Q:\\BKQ", {kCloseDialog}), Captions{kYesNo});
  EXPECT_EQ(state.table.destinations.back(), existing);
}

TEST_F(HomeBoxesWindowTest, RegisteredBoxDeletesAfterYesOnly) {
  set_tables();
  // A list file is named after the drive letter, the folder name and one type digit. E鏡21.ini is
  // therefore type 1 of E:\鏡2, not type 21 of E:\鏡.
  put("BkList\\E鏡21.ini", "2C:\\Docs\ta.txt\t10000000000005\n");
  refresh_boxes(window, state);
  // Closing counts as no here, whereas closing the question about an existing folder in the drive
  // box registers it. The default differs from one question to the other.
  EXPECT_EQ(pick_answering(kRegisteredBoxId, "E:\\鏡2【USB】", {kCloseDialog}), Captions{kYesNo});
  EXPECT_EQ(state.table.destinations.size(), 3u);
  EXPECT_EQ(pick_answering(kRegisteredBoxId, "E:\\鏡2【USB】", {dialog::kYesCaption}), Captions{kYesNo});
  EXPECT_EQ(dialog::last_message(),
            "E:\\鏡2【USB】\n本当に登録を削除しますか？\n\nすでにバックアップ済みのファイルは削除しません");
  EXPECT_EQ(state.table.destinations, (Strings{"F:\\写", "E:\\鏡"}));
  EXPECT_EQ(bytes_of("BkList\\E鏡21.ini"), "<missing>");
  EXPECT_EQ(sorted(box_entries(box(kRegisteredBoxId))), (Strings{"E:\\鏡【USB】", "F:\\写【HDD】連動先"}));

  // A link source is refused with a plain message.
  EXPECT_EQ(pick_answering(kRegisteredBoxId, "E:\\鏡【USB】", {dialog::kOkCaption}), Captions{kOk});
  EXPECT_EQ(state.table.destinations.size(), 2u);
}

TEST_F(HomeBoxesWindowTest, DestinationBoxChoosesOrRefusesALinkTarget) {
  set_tables();
  refresh_boxes(window, state);
  EXPECT_EQ(pick_answering(kDestinationBoxId, "F:\\写【HDD】連動先", {dialog::kOkCaption}), Captions{kOk});
  EXPECT_EQ(dialog::last_message(),
            "F:\\写【HDD】連動先\n連動バックアップ先はファイル等の登録内容を変更できません。");
  // A refused pick must leave the current destination alone, although the box's selection had
  // already moved before the handler ran.
  EXPECT_EQ(state.table.current, "E:\\鏡");
  EXPECT_EQ(pick_answering(kDestinationBoxId, "E:\\鏡2【USB】", {}), Captions{});
  // The table stores the plain path; the label in brackets belongs to the entry's text only and is
  // stripped on the way in.
  EXPECT_EQ(state.table.current, "E:\\鏡2");
  EXPECT_EQ(selected_entry(box(kDestinationBoxId)), "E:\\鏡2【USB】");
}

TEST_F(HomeBoxesWindowTest, PowerOffBoxesAddAndDelete) {
  set_tables();
  refresh_boxes(window, state);
  EXPECT_EQ(pick_answering(kPowerOffAddBoxId, "F:\\写【HDD】連動先", {}), Captions{});
  EXPECT_EQ(box_entries(box(kPowerOffBoxId)), Strings{"F:\\写【HDD】連動先"});
  EXPECT_EQ(pick_answering(kPowerOffAddBoxId, "F:\\写【HDD】連動先", {dialog::kOkCaption}), Captions{kOk});
  // This refusal names the destination without its 連動先 mark, while the deletion question further
  // down repeats the picked entry with the mark.
  EXPECT_EQ(dialog::last_message(), "F:\\写【HDD】\nすでに登録済です");
  EXPECT_EQ(pick_answering(kPowerOffBoxId, "F:\\写【HDD】連動先", {dialog::kNoCaption}), Captions{kYesNo});
  EXPECT_EQ(state.table.power_off, Strings{"F:\\写"});
  EXPECT_EQ(pick_answering(kPowerOffBoxId, "F:\\写【HDD】連動先", {dialog::kYesCaption}), Captions{kYesNo});
  EXPECT_EQ(dialog::last_message(), "F:\\写【HDD】連動先\n本当に登録を削除しますか？");
  EXPECT_TRUE(state.table.power_off.empty());
  EXPECT_EQ(SendMessageA(box(kPowerOffBoxId), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(HomeBoxesWindowTest, SourceAndTargetBoxesLinkAndTheLinkBoxDeletes) {
  set_tables();
  put("BkList\\E鏡1.ini", "2C:\\Docs\ta.txt\t10000000000005\n");
  refresh_boxes(window, state);
  EXPECT_EQ(pick_answering(kSourceBoxId, "F:\\写【HDD】連動先", {dialog::kOkCaption}), Captions{kOk});
  EXPECT_EQ(dialog::last_message(),
            "F:\\写【HDD】連動先\nこの連動元はすでに連動先として登録済みのため処理しません。");
  // A usable source is accepted without a dialog and changes no table. It takes effect only when a
  // target is picked next.
  EXPECT_EQ(pick_answering(kSourceBoxId, "E:\\鏡【USB】", {}), Captions{});

  EXPECT_EQ(pick_answering(kTargetBoxId, "E:\\鏡2【USB】", {dialog::kLinkCaption}), Captions{kLinkRename});
  EXPECT_EQ(dialog::last_message(),
            "連動元\nE:\\鏡【USB】\n連動先\nE:\\鏡2【USB】\n\n処理を中止する場合は閉じる(x)を押す");
  EXPECT_EQ(state.table.links, (Strings{"E:\\鏡 > F:\\写", "E:\\鏡 > E:\\鏡2"}));
  // E:\鏡2 had no list file of its own; this one is the copy of E:\鏡's type 1 list that linking
  // makes.
  EXPECT_EQ(bytes_of("BkList\\E鏡21.ini"), "2C:\\Docs\ta.txt\t10000000000005\n");
  EXPECT_EQ(sorted(box_entries(box(kLinkBoxId))), (Strings{"E:\\鏡 > E:\\鏡2", "E:\\鏡 > F:\\写"}));
  EXPECT_EQ(sorted(box_entries(box(kRegisteredBoxId))),
            (Strings{"E:\\鏡2【USB】連動先", "E:\\鏡【USB】", "F:\\写【HDD】連動先"}));

  EXPECT_EQ(pick_answering(kLinkBoxId, "E:\\鏡 > E:\\鏡2", {dialog::kYesCaption}), Captions{kYesNo});
  EXPECT_EQ(dialog::last_message(), "E:\\鏡 > E:\\鏡2\n本当に登録を削除しますか？");
  EXPECT_EQ(state.table.links, Strings{"E:\\鏡 > F:\\写"});
  // Deleting the link also removes its target from the destinations and deletes the target's list
  // files. The source keeps both its registration and its lists.
  EXPECT_EQ(state.table.destinations, (Strings{"F:\\写", "E:\\鏡"}));
  EXPECT_EQ(bytes_of("BkList\\E鏡21.ini"), "<missing>");
  EXPECT_EQ(bytes_of("BkList\\E鏡1.ini"), "2C:\\Docs\ta.txt\t10000000000005\n");
}

TEST_F(HomeBoxesWindowTest, RenameThroughTheTargetBoxCopiesListsOnly) {
  set_tables();
  put("BkList\\E鏡1.ini", "2C:\\Docs\ta.txt\t10000000000005\n");
  refresh_boxes(window, state);
  // The source is selected without any notification, so the target pick can learn of it only by
  // reading the source box's current selection.
  SendMessageA(box(kSourceBoxId), CB_SETCURSEL,
               SendMessageA(box(kSourceBoxId), CB_FINDSTRINGEXACT, -1,
                            reinterpret_cast<LPARAM>("E:\\鏡【USB】")), 0);
  EXPECT_EQ(pick_answering(kTargetBoxId, "E:\\鏡2【USB】", {dialog::kRenameCaption}), Captions{kLinkRename});
  EXPECT_EQ(state.table.links, Strings{"E:\\鏡 > F:\\写"});
  EXPECT_EQ(bytes_of("BkList\\E鏡21.ini"), "2C:\\Docs\ta.txt\t10000000000005\n");
}

TEST_F(HomeBoxesWindowTest, EmlBoxSetsTheOption) {
  pick(kEmlBoxId, "はい");
  EXPECT_EQ(state.table.eml_option, 0);
  pick(kEmlBoxId, "いいえ");
  EXPECT_EQ(state.table.eml_option, 1);
  // Other notifications of the boxes do nothing.
  SendMessageA(box(kEmlBoxId), CB_SETCURSEL, 0, 0);
  // The selection already stands on はい, so a handler that reacted to this code would set the
  // option back to 0.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(kEmlBoxId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box(kEmlBoxId)));
  EXPECT_EQ(state.table.eml_option, 1);
}

}  // namespace
}  // namespace bk::shell

namespace bk::shell {
namespace {

// The real home window: its boxes filled at creation, and a pick through its own procedure.
class RealHomeWindowTest : public store::testing::DataFolderTest {
 protected:
  // create_home_window takes only the instance, so the state has to be bound before it is called.
  // The window is not created here because its boxes are filled at creation, and each test must
  // set its tables first.
  void SetUp() override {
    DataFolderTest::SetUp();
    instance = GetModuleHandleA(nullptr);
    register_main_window_class(instance);
    state.frame = engine::measure_frame_metrics();
    state.work_area = engine::read_work_area();
    state.list_screen.font_unit = 7;
    // Twice the font unit, a separate field that must be kept in step with it by hand.
    state.list_screen.two_u = 14;
    state.list_screen.work.free_space_queries = true;
    state.screen = Screen::kHome;
    bind_shell_state(&state);
  }
  void TearDown() override {
    // The window goes first, then the queue is drained, and only then is the state unbound, so
    // that late messages still find it. Unbinding must happen here because the state is destroyed
    // with the fixture right after.
    destroy_main_window();
    while (engine::dispatch_one_message()) {
    }
    bind_shell_state(nullptr);
    DataFolderTest::TearDown();
  }
  HWND child(int id) { return GetDlgItem(main_window().window, id); }

  // As a member this exists before SetUp runs and lasts beyond TearDown, so the test drives are
  // there for the window's whole life.
  bktest::TestDrives drives;
  HINSTANCE instance = nullptr;
  ShellState state;
};

TEST_F(RealHomeWindowTest, BoxesShowTheTablesWithTheDrivesLabels) {
  state.table.destinations = {"Q:\\写", "P:\\鏡2", "P:\\鏡"};
  state.table.links = {"P:\\鏡 > Q:\\写"};
  state.list_screen.work.current = engine::destination_from_entry("P:\\鏡");
  state.table.current = "P:\\鏡";
  ASSERT_NE(create_home_window(instance), nullptr);
  // The test sets no volume labels, so the BKP and BKQ in these entries show that creating the
  // window reads the drives' labels itself.
  const Strings all = {"P:\\鏡2【BKP】", "P:\\鏡【BKP】", "Q:\\写【BKQ】連動先"};
  for (int id : {kRegisteredBoxId, kDestinationBoxId, kPowerOffAddBoxId, kSourceBoxId, kTargetBoxId}) {
    SCOPED_TRACE(id);
    std::vector<std::string> entries = box_entries(child(id));
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, all);
  }
  EXPECT_EQ(selected_entry(child(kDestinationBoxId)), "P:\\鏡【BKP】");
  // The source box is 8u = 56 wide; its dropped list is as wide as its longest entry needs.
  EXPECT_EQ(SendMessageA(child(kSourceBoxId), CB_GETDROPPEDWIDTH, 0, 0), (18 + 2) * 7);
  EXPECT_EQ(box_entries(child(kLinkBoxId)), Strings{"P:\\鏡 > Q:\\写"});
  const Strings drives_listed = box_entries(child(kDriveBoxId));
  EXPECT_NE(std::find(drives_listed.begin(), drives_listed.end(), "P:\\BKP"), drives_listed.end());
}

TEST_F(RealHomeWindowTest, ADrivePickInTheWindowRegistersAndRefreshesTheBoxes) {
  ASSERT_NE(create_home_window(instance), nullptr);
  const std::string name = drives.fresh_path('P').substr(3);
  SetWindowTextA(child(kFolderBoxId), name.c_str());
  HWND drive_box = child(kDriveBoxId);
  const Strings entries = box_entries(drive_box);
  const auto at = std::find(entries.begin(), entries.end(), "P:\\BKP");
  ASSERT_NE(at, entries.end());
  SendMessageA(drive_box, CB_SETCURSEL, at - entries.begin(), 0);
  DialogAnswerer answerer({});
  SendMessageA(main_window().window, WM_COMMAND, MAKEWPARAM(kDriveBoxId, CBN_SELENDOK),
               reinterpret_cast<LPARAM>(drive_box));
  answerer.finish();
  EXPECT_EQ(answerer.buttons, Captions{});
  EXPECT_EQ(state.table.destinations, Strings{"P:\\" + name});
  EXPECT_EQ(box_entries(child(kDestinationBoxId)), Strings{"P:\\" + name + "【BKP】"});

  // The same pick again: the already-registered message in the plain mode.
  DialogAnswerer again({dialog::kOkCaption});
  // Only the notification is repeated: the drive box still has P:\BKP selected and the folder
  // field still holds the name, so the handler composes the same destination again.
  SendMessageA(main_window().window, WM_COMMAND, MAKEWPARAM(kDriveBoxId, CBN_SELENDOK),
               reinterpret_cast<LPARAM>(drive_box));
  again.finish();
  EXPECT_EQ(again.buttons, Captions{kOk});
  EXPECT_EQ(dialog::last_message(), "P:\\" + name + "【BKP】\nすでに登録済です");
}

}  // namespace
}  // namespace bk::shell
