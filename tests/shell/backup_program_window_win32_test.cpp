// The whole main program in this process under Wine and Xvfb, driven from a helper thread as
// a user would drive it: start-up failures, the home screen's end and the files written at
// exit, a font change, and backup runs through the run screen.
#include "shell/backup_program_win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "dialog/message_dialog_win32.h"
#include "platform/files.h"
#include "shell/main_window_layout.h"
#include "store/file_names.h"
#include "store/list_files.h"
#include "support/program_folder.h"
#include "support/test_drives.h"

namespace bk::shell {
namespace {

constexpr char kMainClass[] = "\x81\x40";

// Polls `found` every 20 ms for up to `seconds`; the window or nullptr.
HWND wait_for_window(const std::function<HWND()>& found, int seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (HWND window = found()) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

std::string title_of(HWND window) {
  char text[800] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

HWND dialog_window() { return FindWindowA("CmsgDialog", nullptr); }
// The home window once it is shown (its controls exist by then).
HWND home_window() {
  HWND window = FindWindowA(kMainClass, "Sorvane");
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

// The top-level main-class window whose title starts with `prefix`.
HWND window_titled(const std::string& prefix) {
  struct Search {
    std::string prefix;
    HWND found = nullptr;
  } search{prefix};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) == kMainClass && IsWindowVisible(window) &&
            title_of(window).compare(0, s->prefix.size(), s->prefix) == 0) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string file_bytes(const std::string& path) {
  std::string content;
  platform::ErrorCode error = 0;
  platform::read_file(path, content, error);
  return content;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  platform::ErrorCode error = 0;
  ASSERT_TRUE(platform::write_file(path, bytes, error)) << path;
}

// Runs the program on this thread while `drive` acts from a helper thread. The helper's
// failures are collected; if it gives up, it closes whatever is open so the program ends.
class ProgramRun {
 public:
  using Driver = std::function<void(ProgramRun& run)>;

  int run(const Driver& drive, const ProgressThreadStart* start = nullptr) {
    std::thread helper([&] { drive(*this); });
    const int result = start ? run_backup_program(GetModuleHandleA(nullptr), *start)
                             : run_backup_program(GetModuleHandleA(nullptr));
    helper.join();
    return result;
  }

  // Waits for the home window; nullptr (and a failure) when it does not come.
  HWND home() {
    HWND window = wait_for_window(home_window);
    if (window == nullptr) fail("no home window");
    return window;
  }
  HWND dialog() {
    HWND window = wait_for_window(dialog_window);
    if (window == nullptr) fail("no message dialog");
    return window;
  }
  // Waits for a home window other than `old` (rebuilt, or back after another screen);
  // nullptr (and the failure `what`) when none comes.
  HWND new_home(HWND old, const std::string& what = "the home screen did not come back") {
    HWND window = wait_for_window([old] {
      HWND now = home_window();
      return now != old ? now : nullptr;
    });
    if (window == nullptr) fail(what);
    return window;
  }
  void close(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }
  void press(HWND home, int id) { PostMessageA(GetDlgItem(home, id), BM_CLICK, 0, 0); }

  void fail(const std::string& what) {
    failures += what + "\n";
    // Close everything so the program ends and the test reports instead of hanging.
    for (int i = 0; i < 50; ++i) {
      HWND open = dialog_window();
      if (open == nullptr) open = FindWindowA(kMainClass, nullptr);
      if (open == nullptr) return;
      PostMessageA(open, WM_CLOSE, 0, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }

  std::string failures;
};

TEST(BackupProgram, AProgressThreadThatCannotStartIsToldAndNoWindowStays) {
  bktest::ProgramFolder folder;
  bool main_window_seen = false;
  ProgramRun run;
  const ProgressThreadStart refuse = [](engine::ProgressDisplay&) { return false; };
  const int result = run.run(
      [&](ProgramRun& r) {
        HWND dialog = r.dialog();
        if (dialog == nullptr) return;
        main_window_seen = FindWindowA(kMainClass, nullptr) != nullptr;
        r.close(dialog);
      },
      &refuse);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_FALSE(main_window_seen);
  EXPECT_EQ(dialog::last_message(), "進捗表示の準備ができませんでした\nプログラムを終了します");
  EXPECT_EQ(FindWindowA(kMainClass, nullptr), nullptr);
  EXPECT_EQ(FindWindowA("CmsgDialog", nullptr), nullptr);
  EXPECT_FALSE(platform::path_exists("BkList\\ToDrive.txt"));
  EXPECT_FALSE(platform::path_exists("BkList\\SizePos.txt"));
}

TEST(BackupProgram, ClosingTheHomeWindowWritesTheTableAndTheLayout) {
  bktest::ProgramFolder folder;
  const std::string table = "P:\\鏡\nP:\\鏡\nQ:\\写\n*\nP:\\鏡\n*\nP:\\鏡 > Q:\\写\n*\n0\n";
  write_bytes("BkList\\ToDrive.txt", table);
  write_bytes("BkList\\SizePos.txt", "07\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n77777\n");
  ProgramRun run;
  RECT outer = {};
  run.run([&](ProgramRun& r) {
    HWND home = r.home();
    if (home == nullptr) return;
    SetWindowPos(home, nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    GetWindowRect(home, &outer);
    r.close(home);
  });
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(file_bytes("BkList\\ToDrive.txt"), table);
  EXPECT_EQ(file_bytes("BkList\\SizePos.txt"),
            "07\n00100\n00080\n77777\n77777\n77777\n77777\n77777\n77777");
  EXPECT_EQ(outer.left, 100);
}

TEST(BackupProgram, AFontUnitChosenRebuildsTheHomeWindowAndIsWrittenAtExit) {
  bktest::ProgramFolder folder;
  ProgramRun run;
  RECT client7 = {}, client12 = {};
  run.run([&](ProgramRun& r) {
    HWND home = r.home();
    if (home == nullptr) return;
    GetClientRect(home, &client7);
    HWND font_box = GetDlgItem(home, kFontBoxId);
    SendMessageA(font_box, CB_SETCURSEL, 8, 0);
    PostMessageA(home, WM_COMMAND, MAKEWPARAM(kFontBoxId, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(font_box));
    HWND rebuilt = r.new_home(home, "the home window was not rebuilt");
    if (rebuilt == nullptr) return;
    GetClientRect(rebuilt, &client12);
    r.close(rebuilt);
  });
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(client7.right, 434);
  EXPECT_EQ(client7.bottom, 378);
  EXPECT_EQ(client12.right, 744);
  EXPECT_EQ(client12.bottom, 648);
  EXPECT_EQ(file_bytes("BkList\\SizePos.txt").substr(0, 3), "12\n");
}

TEST(BackupProgram, TheListRequestWithoutACurrentDestinationIsToldAndHomeComesBack) {
  bktest::ProgramFolder folder;
  write_bytes("BkList\\ToDrive.txt", "*\nP:\\鏡\n*\n*\n*\n1\n");
  bool list_window_seen = false;
  ProgramRun run;
  run.run([&](ProgramRun& r) {
    HWND home = r.home();
    if (home == nullptr) return;
    r.press(home, kRegisterFilesButtonId);
    HWND dialog = r.dialog();
    if (dialog == nullptr) return;
    list_window_seen = window_titled("バックアップ先 ") != nullptr;
    r.close(dialog);
    if (HWND again = r.new_home(home)) r.close(again);
  });
  EXPECT_EQ(run.failures, "");
  EXPECT_FALSE(list_window_seen);
  EXPECT_EQ(dialog::last_message(), "バックアップ先の選択がありません。");
}

// Points at the list screen's delete zone (u = 7), waits for it to light up and clicks it.
bool click_delete_zone(HWND list) {
  constexpr int u = 7;
  RECT client = {};
  GetClientRect(list, &client);
  const int band = client.bottom - 3 * u;
  POINT on_zone = {73 * u + 10, band + 5};
  POINT screen = on_zone;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  const HWND lit = wait_for_window(
      [&]() -> HWND {
        HDC dc = GetDC(list);
        const COLORREF colour = GetPixel(dc, 73 * u + 1, band + 1);
        ReleaseDC(list, dc);
        return colour == RGB(255, 0, 0) ? list : nullptr;
      },
      5);
  if (lit == nullptr) return false;
  const LPARAM at = MAKELPARAM(on_zone.x, on_zone.y);
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(list, WM_LBUTTONUP, 0, at);
  return true;
}

// The home window that follows the list screen `list` once that is gone.
HWND home_after(HWND list) {
  return wait_for_window([list] { return IsWindow(list) ? nullptr : home_window(); });
}

// " 削除 " pressed on a list screen with nothing to delete is gone with that screen: the next
// list screen, which has a list, asks nothing until its own delete zone is pressed.
TEST(BackupProgram, ADeleteRequestEndsWithItsListScreen) {
  bktest::ProgramFolder folder;
  write_bytes("BkList\\ToDrive.txt", "P:\\鏡\nP:\\鏡\n*\n*\n*\n1\n");
  const std::string list_file = store::list_file_name('P', "鏡", '1');
  const std::string kLine = "2C:\\Docs\ta.txt\t10000000000005\n";
  std::string unasked;
  std::string own;
  ProgramRun run;
  run.run([&](ProgramRun& r) {
    const auto list_screen = [] { return window_titled("バックアップ先 P:\\鏡"); };
    HWND home = r.home();
    if (home == nullptr) return;
    r.press(home, kRegisterFilesButtonId);
    HWND empty = wait_for_window(list_screen);
    if (empty == nullptr) return r.fail("no list screen");
    if (!click_delete_zone(empty)) return r.fail("the delete zone did not light up");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    r.close(empty);

    platform::ErrorCode error = 0;
    if (!platform::write_file(list_file, kLine, error)) return r.fail("list file not written");
    HWND again = home_after(empty);
    if (again == nullptr) return r.fail("the home screen did not come back");
    r.press(again, kRegisterFilesButtonId);
    HWND filled = wait_for_window(list_screen);
    if (filled == nullptr) return r.fail("no second list screen");
    if (HWND dialog = wait_for_window(dialog_window, 2)) {
      unasked = dialog::last_message();
      r.close(dialog);
    }
    // The second screen's own press is still a deletion request.
    if (!click_delete_zone(filled)) return r.fail("the delete zone did not light up again");
    HWND dialog = r.dialog();
    if (dialog == nullptr) return;
    own = dialog::last_message();
    r.close(dialog);
    wait_for_window([] { return dialog_window() == nullptr ? GetDesktopWindow() : nullptr; });
    r.close(filled);
    HWND last = home_after(filled);
    if (last == nullptr) return r.fail("the home screen did not come back after the list");
    r.close(last);
  });
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(unasked, "") << "a request of the first list screen acted on the second";
  EXPECT_EQ(own, "選択した項目がありません");
  EXPECT_EQ(file_bytes(list_file), kLine);
}

TEST(BackupProgram, AnUnreadableTableIsToldOnceAndNeverWrittenOver) {
  bktest::ProgramFolder folder;
  platform::ErrorCode error = 0;
  // A folder in the table's place: it exists, but it cannot be read as a file.
  ASSERT_TRUE(platform::create_folder_path("BkList\\ToDrive.txt", error));
  int dialogs = 0;
  ProgramRun run;
  run.run([&](ProgramRun& r) {
    HWND dialog = r.dialog();
    if (dialog == nullptr) return;
    ++dialogs;
    r.close(dialog);
    HWND home = r.home();
    if (home == nullptr) return;
    if (dialog_window() != nullptr) ++dialogs;
    r.close(home);
  });
  EXPECT_EQ(run.failures, "");
  EXPECT_EQ(dialogs, 1);
  const std::string told = dialog::last_message();
  EXPECT_EQ(told.substr(0, 45), "「BkList\\ToDrive.txt」を読み込めませんでした\n") << told;
  EXPECT_NE(told.find("このファイルは書き換えません"), std::string::npos) << told;
  EXPECT_TRUE(platform::folder_exists("BkList\\ToDrive.txt"));
  EXPECT_EQ(file_bytes("BkList\\SizePos.txt").substr(0, 3), "07\n");
}

// A source folder on Q: with one file, and list files of type 1 for each destination.
class BackupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    source = drives.fresh_folder('Q');
    write_bytes(source + "\\a.txt", "abc");
    source_folder = source.substr(3);
  }
  // Registers the source file as type 1 of `destination` ("P:\\x").
  void register_source(const std::string& destination) {
    write_bytes(store::list_file_name(destination[0], destination.substr(3), '1'),
                "2" + source + "\ta.txt\t10000000000003\n");
  }
  std::string copy_of_source(const std::string& destination) {
    return destination + "\\" + source_folder + "\\a.txt";
  }

  bktest::ProgramFolder folder;
  bktest::TestDrives drives;
  std::string source;         // "Q:\\bk..."
  std::string source_folder;  // its folder name
};

TEST_F(BackupRun, RunBacksUpTheCurrentDestinationAndItsLinkTarget) {
  const std::string first = drives.fresh_path('P');
  const std::string target = drives.fresh_path('R');
  const std::string other = drives.fresh_path('P');
  write_bytes("BkList\\ToDrive.txt", first + "\n" + first + "\n" + target + "\n" + other +
                                         "\n*\n*\n" + first + " > " + target + "\n*\n1\n");
  register_source(first);
  register_source(target);
  register_source(other);
  std::string run_title;
  ProgramRun run;
  run.run([&](ProgramRun& r) {
    HWND home = r.home();
    if (home == nullptr) return;
    r.press(home, kRunBackupButtonId);
    HWND progress = wait_for_window([] { return window_titled("バックアップ先 "); });
    if (progress != nullptr) run_title = title_of(progress);
    if (HWND again = r.new_home(home)) r.close(again);
  });
  EXPECT_EQ(run.failures, "");
  // The title names the destination being backed up; the first list is so short that the
  // window may be seen first with the link target's.
  EXPECT_TRUE(run_title.rfind("バックアップ先 P:\\", 0) == 0 ||
              run_title.rfind("バックアップ先 R:\\", 0) == 0)
      << run_title;
  EXPECT_EQ(file_bytes(copy_of_source(first)), "abc");
  EXPECT_EQ(file_bytes(copy_of_source(target)), "abc");
  EXPECT_FALSE(platform::path_exists(copy_of_source(other))) << "not linked to the current one";
  EXPECT_FALSE(platform::path_exists(store::kErrorReportFile)) << "no errors, no report";
  // The progress window's place became values 8 and 9.
  const std::string layout = file_bytes("BkList\\SizePos.txt");
  ASSERT_EQ(layout.size(), 50u);
  EXPECT_NE(layout.substr(36, 5), "77777");
  EXPECT_NE(layout.substr(42, 5), "77777");
}

TEST_F(BackupRun, AllRegistrationsReportAnUnpluggedDriveAndGoOn) {
  const std::string first = drives.fresh_path('P');
  const std::string unplugged = "X:\\BK";
  const std::string third = drives.fresh_path('R');
  write_bytes("BkList\\ToDrive.txt", "*\n" + first + "\n" + unplugged + "\n" + third +
                                         "\n*\n*\n*\n1\n");
  register_source(first);
  register_source(unplugged);
  register_source(third);
  bool told = false;
  ProgramRun run;
  run.run([&](ProgramRun& r) {
    HWND home = r.home();
    if (home == nullptr) return;
    r.press(home, kAllBackupButtonId);
    HWND dialog = r.dialog();
    if (dialog == nullptr) return;
    told = window_titled("バックアップ先 ") != nullptr;  // shown while the run screen is up
    r.close(dialog);
    if (HWND again = r.new_home(home)) r.close(again);
  });
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(told);
  EXPECT_EQ(dialog::last_message().substr(0, 35), "バックアップでエラーが発生しました\n");
  EXPECT_EQ(file_bytes(copy_of_source(first)), "abc");
  EXPECT_EQ(file_bytes(copy_of_source(third)), "abc");
  const std::string report = file_bytes(store::kErrorReportFile);
  EXPECT_NE(report.find("(PGM)バックアップ先ドライブ X:\\"), std::string::npos) << report;
  EXPECT_EQ(file_bytes("BkList\\ToDrive.txt").substr(0, 2), "*\n") << "still no current one";
}

TEST_F(BackupRun, AbortEndsTheRunAfterTheListItIsWalking) {
  // A mirror of many files on the first destination, so the run is still busy when " 中断 " is
  // pressed; the second destination must then not be backed up.
  const std::string many = drives.fresh_folder('Q');
  for (int i = 0; i < 1000; ++i) write_bytes(many + "\\f" + std::to_string(i) + ".txt", "x");
  const std::string first = drives.fresh_path('P');
  const std::string second = drives.fresh_path('R');
  write_bytes("BkList\\ToDrive.txt", "*\n" + first + "\n" + second + "\n*\n*\n*\n1\n");
  write_bytes(store::list_file_name('P', first.substr(3), '3'),
              "2" + many + "\t\b\b\b\t30000000000000\n");
  register_source(second);
  bool pressed = false;
  ProgramRun run;
  run.run([&](ProgramRun& r) {
    HWND home = r.home();
    if (home == nullptr) return;
    r.press(home, kAllBackupButtonId);
    HWND progress = wait_for_window([] { return window_titled("バックアップ先 P:"); });
    if (progress == nullptr) return r.fail("no run screen");
    HWND button = GetDlgItem(progress, kAbortButtonControlId);
    pressed = button != nullptr && title_of(button) == " 中断 ";
    PostMessageA(button, BM_CLICK, 0, 0);
    // An aborted copy is reported, so the end-of-run message may come first.
    HWND again = wait_for_window([home] {
      if (HWND dialog = dialog_window()) PostMessageA(dialog, WM_CLOSE, 0, 0);
      HWND now = home_window();
      return now != home ? now : nullptr;
    }, 60);
    if (again == nullptr) return r.fail("the home screen did not come back");
    r.close(again);
  });
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(platform::path_exists(copy_of_source(second))) << "the run went on after abort";
  // The walked list was saved: the mirror's files are registered now.
  const std::string saved = file_bytes(store::list_file_name('P', first.substr(3), '3'));
  EXPECT_NE(saved.find("f999.txt"), std::string::npos);
}

}  // namespace
}  // namespace bk::shell
