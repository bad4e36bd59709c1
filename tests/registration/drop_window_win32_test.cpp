// The registration steps in the real list screen window under Wine and Xvfb: a drop handle
// sent as WM_DROPFILES, the merge of the next pass, and a deletion of rows selected in the
// list view.
#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/message_pump_win32.h"
#include "engine/screen_metrics_win32.h"
#include "list_screen/list_display.h"
#include "list_screen/list_screen_layout.h"
#include "list_screen/list_screen_win32.h"
#include "list_screen/list_view_win32.h"
#include "list_screen/registration_steps_win32.h"
#include "dialog/dialog_texts.h"
#include "dialog/message_dialog_win32.h"
#include "platform/error_codes.h"
#include "platform/last_error.h"
#include "platform/wide_names_win32.h"
#include "registration/registration_rig.h"
#include "shell/dialog_answerer_win32.h"
#include "shell/main_window_win32.h"
#include "store/list_sort.h"

namespace bkreg {
namespace {

using bk::shell::RegistrationState;

// A drop handle as the shell makes one: DROPFILES with the drop point in client coordinates,
// followed by the ANSI paths, each ended by a NUL, and one more NUL.
HDROP make_drop(const std::vector<std::string>& paths, POINT point, bool non_client = false) {
  std::string names;
  for (const std::string& path : paths) names += path + '\0';
  names += '\0';
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = FALSE;
  header->pt = point;
  header->fNC = non_client ? TRUE : FALSE;
  memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size());
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// The same with wide paths, as the shell hands over names that code page 932 cannot hold:
// `paths` in the core's bytes, each escape turned into its character.
HDROP make_wide_drop(const std::vector<std::string>& paths, POINT point) {
  std::wstring names;
  for (const std::string& path : paths) {
    std::wstring wide;
    EXPECT_TRUE(bk::platform::to_wide(path, wide)) << path;
    names += wide + L'\0';
  }
  names += L'\0';
  const std::size_t bytes = names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  header->pt = point;
  memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), bytes);
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

class DropWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    bk::shell::register_main_window_class(instance);
    rig.state.frame = bk::engine::measure_frame_metrics();
    rig.state.work_area = bk::engine::read_work_area();
    bk::shell::bind_shell_state(&rig.state);
    window = bk::shell::create_list_window(instance, "バックアップ先");
    ASSERT_NE(window, nullptr);
    list_view = bk::shell::main_window().list_view;
    // As the program refills: the rows of the list text, shown in the list view.
    bk::list_screen::list_display_hooks().refill = [this] {
      refills++;
      bk::list_screen::ListScreenState& screen = rig.state.list_screen;
      bk::list_screen::fill_display(screen.display, screen.work.list, screen.work.current);
      bk::list_screen::show_display({window, list_view, nullptr}, rig.state.list_screen.display);
    };
  }
  void TearDown() override {
    bk::list_screen::list_display_hooks() = {};
    bk::shell::destroy_main_window();
    while (bk::engine::dispatch_one_message()) {
    }
    bk::shell::bind_shell_state(nullptr);
  }
  // A point inside type zone `zone` ('1'..'5'; 0: above the zone band), as the zones lie:
  // x from 2u..12.2u, 12.8u..27u, 27.8u..42u, 42.8u..55u, 56u..68u; y in h - 3.5u .. h.
  POINT zone_point(char zone) const {
    static const int middles[] = {7, 20, 35, 49, 62};
    const int u = rig.state.list_screen.font_unit;
    RECT client = {};
    GetClientRect(window, &client);
    if (zone == 0) return {7 * u, client.bottom - 5 * u};
    return {middles[zone - '1'] * u, client.bottom - u};
  }
  void send_drop(char zone, const std::vector<std::string>& paths) {
    SendMessageA(window, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(make_drop(paths, zone_point(zone))), 0);
  }
  void send_wide_drop(char zone, const std::vector<std::string>& paths) {
    SendMessageA(window, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(make_wide_drop(paths, zone_point(zone))), 0);
  }
  bool topmost() const { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

  RegistrationRig rig;
  HWND window = nullptr;
  HWND list_view = nullptr;
  int refills = 0;
};

TEST_F(DropWindowTest, ADropOnAZoneIsRegisteredAndMergedInTheNextPass) {
  rig.make_file(rig.src("a.txt"), "12");
  rig.make_file(rig.src("d\\b.txt"), "3");
  send_drop('1', {rig.src("a.txt")});
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kMerge);
  EXPECT_EQ(rig.drop_lines(), file_line(rig.source, "a.txt", '1', 2));
  EXPECT_FALSE(topmost());

  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "a.txt", '1', 2));
  EXPECT_GE(refills, 2);  // the zone's list at the drop, the merged list after it

  send_drop('3', {rig.src("d")});
  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);
  EXPECT_EQ(rig.list_bytes('3'), file_line(rig.src("d"), "b.txt", '3', 1));
}

TEST_F(DropWindowTest, AClickOnTheAbortLabelDuringTheScanStopsTheWalkAndTheDrop) {
  for (int i = 0; i < 150; ++i) rig.make_folder(rig.src("A\\s" + std::to_string(i)));
  rig.make_file(rig.src("B\\b.txt"));
  while (bk::engine::dispatch_one_message()) {
  }
  // Waiting in the queue until the scan dispatches its first message, after 101 entries.
  const int u = rig.state.list_screen.font_unit;
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5 * u, u));
  send_drop('3', {rig.src("A"), rig.src("B")});
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kMerge);
  EXPECT_LE(rig.folder_list().size(), 102u);
  EXPECT_EQ(rig.drop_lines().find("b.txt"), std::string::npos);
  EXPECT_EQ(rig.state.list_screen.work.continue_flag, 1);
}

// The zone is the one under the drop point, whatever the last paint found under the pointer:
// the drop is a posted message and can come before the repaint.
TEST_F(DropWindowTest, TheDropPointNotTheLastPaintChoosesTheType) {
  rig.make_file(rig.src("C\\c.txt"), "12");
  rig.state.list_screen.hovered_type = '1';
  {
    // A folder on the file type would open its mixed-in message: none is expected.
    bk::shell::testing::DialogAnswerer answerer({});
    send_drop('4', {rig.src("C")});
    answerer.finish();
    EXPECT_TRUE(answerer.buttons.empty());
  }
  EXPECT_EQ(rig.state.list_screen.work.current_type, '4');
  ASSERT_EQ(rig.state.list_screen.work.registration, RegistrationState::kMerge);
  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);
  EXPECT_EQ(rig.list_bytes('4'), file_line(rig.src("C"), "c.txt", '4', 2));
  EXPECT_FALSE(bktest::exists(rig.list_file('1')));

  // Over no zone (above the band, or on the frame) nothing happens, hovered type or not.
  rig.state.list_screen.hovered_type = '4';
  bk::platform::ErrorCode error = 0;
  bk::platform::delete_file(bk::store::kDropLinesFile, error);
  send_drop(0, {rig.src("C")});
  SendMessageA(window, WM_DROPFILES,
               reinterpret_cast<WPARAM>(make_drop({rig.src("C")}, zone_point('4'), true)), 0);
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_EQ(rig.list_bytes('4'), file_line(rig.src("C"), "c.txt", '4', 2));
}

// A close of the window during a registration does not stop it as the abort label does: the
// scan and the merge run to their end, then the inner loop ends.
TEST_F(DropWindowTest, AClosingDuringTheRegistrationTakesEffectAfterIt) {
  for (int i = 0; i < 150; ++i) rig.make_file(rig.src("A\\f" + std::to_string(i)));
  rig.make_file(rig.src("B\\b.txt"));
  while (bk::engine::dispatch_one_message()) {
  }
  // Waiting in the queue until the scan dispatches its first message, after 101 entries.
  PostMessageA(window, WM_CLOSE, 0, 0);
  send_drop('2', {rig.src("A"), rig.src("B")});
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kMerge);
  EXPECT_EQ(split_lines(rig.drop_lines()).size(), 151u);
  EXPECT_EQ(rig.state.list_screen.work.continue_flag, 1) << "the merge is still to come";
  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);
  EXPECT_EQ(split_lines(rig.list_bytes('2')).size(), 151u);
  EXPECT_EQ(rig.state.list_screen.work.continue_flag, 0);
  EXPECT_EQ(rig.state.list_screen.work.close_request, 0);

  // A close during the merge alone (it dispatches a message at its start) ends it the same.
  rig.state.list_screen.work.continue_flag = 1;
  rig.make_file(rig.src("c.txt"));
  send_drop('1', {rig.src("c.txt")});
  ASSERT_EQ(rig.state.list_screen.work.registration, RegistrationState::kMerge);
  PostMessageA(window, WM_CLOSE, 0, 0);
  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);
  EXPECT_EQ(rig.list_bytes('1'), file_line(rig.source, "c.txt", '1', 1));
  EXPECT_EQ(rig.state.list_screen.work.continue_flag, 0);

  // A drop that writes nothing ends the registration at once: a close that came during its
  // message (the dialog dispatches it) takes effect then.
  rig.state.list_screen.work.continue_flag = 1;
  PostMessageA(window, WM_CLOSE, 0, 0);
  {
    bk::shell::testing::DialogAnswerer answerer({bk::dialog::kOkCaption});
    send_drop('4', {rig.src("c.txt")});
    answerer.finish();
    EXPECT_EQ(answerer.buttons.size(), 1u);
  }
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_EQ(rig.state.list_screen.work.continue_flag, 0);
  EXPECT_EQ(rig.state.list_screen.work.close_request, 0);
}

TEST_F(DropWindowTest, ADropOutsideTheZonesOrDuringAMergeChangesNothing) {
  rig.make_file(rig.src("a.txt"));
  send_drop(0, {rig.src("a.txt")});
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
  rig.state.list_screen.work.registration = RegistrationState::kMerge;
  send_drop('1', {rig.src("a.txt")});
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
  EXPECT_FALSE(topmost());
}

TEST_F(DropWindowTest, DroppedPathsAreReadWholeHoweverLongAndRegistered) {
  rig.make_file(rig.src("a.txt"), "1");
  std::string deep = rig.source;
  while (deep.size() < 1000) deep += "\\" + std::string(40, 'n');
  rig.make_file(deep + "\\deep.txt", "12");
  send_drop('1', {deep + "\\deep.txt", rig.src("a.txt")});
  EXPECT_EQ(rig.report(), today_header());
  EXPECT_EQ(rig.drop_lines(),
            file_line(deep, "deep.txt", '1', 2) + file_line(rig.source, "a.txt", '1', 1));
}

// Names without a code page 932 form come whole from the drop handle: each is its own file,
// its own line, with the escape for each such character.
TEST_F(DropWindowTest, WideNamesAreRegisteredAsTheFileSystemHasThem) {
  const std::vector<std::string> names = {"Caf?u00E9.txt", "Cafe.txt", "x?U01F600.txt",
                                          "x?U01F601.txt", "?U020BB7野家.txt",
                                          "?uD55C?uAE00.txt", "表.txt", "plain.txt"};
  std::vector<std::string> paths;
  std::string expected;
  for (std::size_t i = 0; i < names.size(); ++i) {
    rig.make_file(rig.src(names[i]), std::string(i + 1, 'x'));
    paths.push_back(rig.src(names[i]));
    expected += file_line(rig.source, names[i], '1', i + 1);
  }
  send_wide_drop('1', paths);
  EXPECT_EQ(rig.report(), today_header());
  EXPECT_EQ(rig.drop_lines(), expected);
  // A folder dropped the same way is scanned under the same names.
  const std::string folder = rig.src("?uD55C?uAE00");
  rig.make_file(folder + "\\Caf?u00E9.txt", "abc");
  rig.merge();
  send_wide_drop('2', {folder});
  EXPECT_EQ(rig.drop_lines(), file_line(folder, "Caf?u00E9.txt", '2', 3));
}

TEST_F(DropWindowTest, RowsSelectedInTheListViewAreDeleted) {
  rig.write_list('2', file_line("P:\\A", "a", '2', 1) + file_line("P:\\B", "b", '2', 1) +
                          file_line("P:\\B", "c", '2', 1));
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::store::load_list(rig.list_file('2'), rig.state.list_screen.work.list, error));
  bk::store::folder_sort(rig.state.list_screen.work.list);
  bk::list_screen::list_display_hooks().refill();
  ASSERT_EQ(SendMessageA(list_view, LVM_GETITEMCOUNT, 0, 0), 5);
  // Rows: 0 P:\A\, 1 a, 2 P:\B\, 3 b, 4 c. Select B's folder row and both its files.
  for (int row : {2, 3, 4}) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    SendMessageA(list_view, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  }
  rig.state.list_screen.work.delete_request = 1;
  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);
  EXPECT_EQ(rig.list_bytes('2'), file_line("P:\\A", "a", '2', 1));
  EXPECT_EQ(rig.state.list_screen.work.delete_request, 0);
}

// While a message of a deletion is open (the dialog dispatches every message), a drop, a
// click on the delete zone and the search button are refused, the drop handle released;
// the deletion and the next pass then act on nothing but the list the deletion had.
TEST_F(DropWindowTest, ADropDuringADeletionsMessageIsRefusedAndChangesNoOtherList) {
  const std::string type1 = file_line("P:\\F", "one.txt", '1', 1);
  const std::string type3 = file_line("P:\\A", "a", '3', 1) + file_line("P:\\B", "b", '3', 1);
  rig.write_list('1', type1);
  rig.write_list('3', type3);
  rig.make_file(rig.src("new.txt"), "12");
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::set_read_only(rig.list_file('3'), true, error));
  rig.state.list_screen.work.current_type = '3';
  ASSERT_TRUE(bk::store::load_list(rig.list_file('3'), rig.state.list_screen.work.list, error));
  bk::store::folder_sort(rig.state.list_screen.work.list);
  bk::list_screen::list_display_hooks().refill();
  // Rows: 0 P:\A\, 1 a, 2 P:\B\, 3 b. Row 1 selected.
  LVITEMA item = {};
  item.stateMask = LVIS_SELECTED;
  item.state = LVIS_SELECTED;
  SendMessageA(list_view, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
  rig.state.list_screen.work.delete_request = 1;
  rig.state.list_screen.delete_zone_hover = 1;  // the click that asked for the deletion

  HDROP drop = make_drop({rig.src("new.txt")}, zone_point('1'));
  std::string shown;
  std::thread helper([&] {
    HWND dialog = nullptr;
    for (int i = 0; i < 500 && dialog == nullptr; ++i) {
      dialog = FindWindowA(bk::dialog::kWindowClass, nullptr);
      if (dialog == nullptr) Sleep(10);
    }
    if (dialog == nullptr) return;
    PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(bk::list_screen::kSearchButtonId, BN_CLICKED), 0);
    // The dialog's loop takes one posted message per turn; sent ones come first.
    for (int i = 0; i < 30; ++i) {
      DWORD_PTR ignored = 0;
      SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_BLOCK, 1000, &ignored);
      Sleep(20);
    }
    HWND ok = FindWindowExA(dialog, nullptr, "Button", bk::dialog::kOkCaption);
    if (ok != nullptr) SendMessageA(ok, BM_CLICK, 0, 0);
  });
  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);
  helper.join();
  shown = bk::dialog::last_message();
  bk::list_screen::run_registration_steps(window, list_view, rig.state.list_screen);

  EXPECT_NE(shown.find("登録リストを保存できませんでした"), std::string::npos) << shown;
  EXPECT_EQ(rig.list_bytes('1'), type1);
  EXPECT_EQ(rig.list_bytes('3'), type3);
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kIdle);
  EXPECT_EQ(rig.state.list_screen.work.current_type, '3');
  EXPECT_EQ(rig.state.list_screen.work.list.bytes, type3);
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
  EXPECT_EQ(rig.state.list_screen.work.delete_request, 0);
  EXPECT_EQ(rig.state.list_screen.search_request, 0);
  EXPECT_EQ(rig.state.list_screen.work.open_messages, 0);
  EXPECT_EQ(GlobalSize(drop), 0u) << "the drop handle is released";
  bk::platform::set_read_only(rig.list_file('3'), false, error);

  // With no message open the same drop is taken.
  send_drop('1', {rig.src("new.txt")});
  EXPECT_EQ(rig.state.list_screen.work.registration, RegistrationState::kMerge);
}

}  // namespace
}  // namespace bkreg
