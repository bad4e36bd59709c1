// The list screen's display in a real window under Wine and Xvfb: a list view filled from
// prepared list files and read back, the zones painted and clicked, the search selecting
// rows with real clicks, and no click at all when the list view is covered.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dialog/message_dialog.h"
#include "engine/message_pump_win32.h"
#include "list_screen/list_screen_display_win32.h"
#include "list_screen/list_screen_layout.h"
#include "list_screen/list_screen_paint_win32.h"
#include "list_screen/list_screen_win32.h"
#include "list_screen/list_view_win32.h"
#include "list_screen/row_selection_win32.h"
#include "platform/wide_names_win32.h"
#include "store/list_files.h"
#include "support/fixture_files.h"
#include "support/program_folder.h"

namespace {

using namespace bk::list_screen;
using bk::list_screen::ListScreenState;

// The state the test window's procedure works on.
ListScreenState* g_shell = nullptr;
HFONT g_font = nullptr;
HWND g_list_view = nullptr;

LRESULT CALLBACK list_screen_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_NOTIFY:
      return on_list_notify(*g_shell, g_list_view, reinterpret_cast<NMHDR*>(l));
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      paint_list_screen(window, dc, g_font, *g_shell);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      g_shell->click_flag = 1;
      return 0;
    default:
      return DefWindowProcA(window, message, w, l);
  }
}

// A window that counts the presses it gets: it lies over the list view in the covered test.
int g_cover_presses = 0;
LRESULT CALLBACK cover_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) ++g_cover_presses;
  return DefWindowProcA(window, message, w, l);
}

// Presses that reach the list view itself, counted by a subclass of it.
int g_list_presses = 0;
WNDPROC g_list_procedure = nullptr;
LRESULT CALLBACK counting_list_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) ++g_list_presses;
  return CallWindowProcA(g_list_procedure, window, message, w, l);
}

void count_list_presses(HWND list_view) {
  g_list_presses = 0;
  g_list_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      list_view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counting_list_procedure)));
}

void register_classes() {
  static bool done = false;
  if (done) return;
  WNDCLASSA main_class = {};
  main_class.style = CS_HREDRAW | CS_VREDRAW;
  main_class.lpfnWndProc = list_screen_procedure;
  main_class.hInstance = GetModuleHandleA(nullptr);
  main_class.hbrBackground = CreateSolidBrush(RGB(200, 200, 255));
  main_class.lpszClassName = "ListScreenTest";
  RegisterClassA(&main_class);
  WNDCLASSA cover_class = {};
  cover_class.lpfnWndProc = cover_procedure;
  cover_class.hInstance = GetModuleHandleA(nullptr);
  cover_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  cover_class.lpszClassName = "ListCoverTest";
  RegisterClassA(&cover_class);
  done = true;
}

void pump_for(int milliseconds) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) {
    while (bk::engine::dispatch_one_message()) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool pump_until(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    while (bk::engine::dispatch_one_message()) {
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The destination E:\鏡: a type 2 list of two folders and a folder-only line, a type 4 list
// of one file; types 1, 3 and 5 have none.
const char kTypeTwo[] =
    "2C:\\Docs\ta.txt\t20000000000010\n"
    "2C:\\Docs\ttax_23.pdf\t20000000001536\n"
    "2C:\\Docs\\表\tソ.txt\t20000000001023\n"
    "2C:\\Empty\t\b\b\b\t20000000000000\n";
const char kTypeFour[] = "2D:\\Mail\tm.eml\t40000000002048\n";

class ListScreenWindow : public testing::Test {
 protected:
  void SetUp() override {
    register_classes();
    g_shell = &shell;
    shell.work.current = {'E', "鏡"};
    shell.work.current_type = '2';
    ask = [this](std::string_view text, int mode) {
      asked.emplace_back(std::string(text), mode);
      return mode == bk::dialog::kPlainMode ? bk::dialog::kPlainAnswer
                                            : bk::dialog::kFirstButton;
    };
    SetCursorPos(5, 5);
  }
  void TearDown() override {
    if (cover) DestroyWindow(cover);
    if (windows.main) DestroyWindow(windows.main);
    if (g_font) DeleteObject(g_font);
    g_font = nullptr;
    g_list_view = nullptr;
    pump_for(20);
    g_shell = nullptr;
  }

  void write_list(char type, const std::string& bytes) {
    ASSERT_TRUE(bktest::write_file(bk::store::list_file_name('E', "鏡", type), bytes));
  }

  // The list screen's window with client area 80u x 60u at (40, 40), laid out as WM_SIZE does.
  void open(int u) {
    shell.font_unit = u;
    shell.two_u = 2 * u;
    g_font = CreateFontA(2 * u, u, 0, 0, u >= 6 ? 500 : 0, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         FIXED_PITCH | FF_MODERN, "MS Gothic");
    RECT outer = {0, 0, 80 * u, 60 * u};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    windows.main = CreateWindowExA(0, "ListScreenTest", "list", WS_OVERLAPPEDWINDOW, 40, 40,
                                   outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(windows.main, nullptr);
    windows.list_view = create_list_view(windows.main, g_font, u);
    ASSERT_NE(windows.list_view, nullptr);
    g_list_view = windows.list_view;
    windows.search_box = CreateWindowExA(
        0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0,
        windows.main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSearchBoxId)),
        GetModuleHandleA(nullptr), nullptr);
    ShowWindow(windows.main, SW_SHOWNORMAL);
    UpdateWindow(windows.main);
    RECT client = {};
    GetClientRect(windows.main, &client);
    const int w = client.right;
    const int h = client.bottom;
    MoveWindow(windows.search_box, 45 * u, static_cast<int>(3.3f * u), w - 47 * u, 3 * u, TRUE);
    MoveWindow(windows.list_view, 2 * u, static_cast<int>(3.8f * 2 * u),
               static_cast<int>(static_cast<float>(w) - 4.2f * u), h - 12 * u, TRUE);
    pump_for(50);
  }

  std::string cell(int row, int column) {
    char buffer[1024] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessageA(windows.list_view, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  // The text of a cell as another program reads it: in Unicode.
  std::wstring wide_cell(int row, int column) {
    wchar_t buffer[1024] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 1024;
    SendMessageW(windows.list_view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  std::string header(int column) {
    char buffer[256] = {};
    LVCOLUMNA info = {};
    info.mask = LVCF_TEXT;
    info.pszText = buffer;
    info.cchTextMax = sizeof buffer;
    SendMessageA(windows.list_view, LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&info));
    return buffer;
  }
  int row_count() {
    return static_cast<int>(SendMessageA(windows.list_view, LVM_GETITEMCOUNT, 0, 0));
  }
  int column_width(int column) {
    return static_cast<int>(SendMessageA(windows.list_view, LVM_GETCOLUMNWIDTH, column, 0));
  }
  std::vector<int> selected_rows() {
    std::vector<int> rows;
    for (int i = 0; i < row_count(); ++i) {
      if (SendMessageA(windows.list_view, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED) {
        rows.push_back(i);
      }
    }
    return rows;
  }
  int client_height() {
    RECT client = {};
    GetClientRect(windows.main, &client);
    return client.bottom;
  }
  void point_at(int x, int y) {
    POINT p = {x, y};
    ClientToScreen(windows.main, &p);
    SetCursorPos(p.x, p.y);
  }
  COLORREF pixel(int x, int y) {
    HDC dc = GetDC(windows.main);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(windows.main, dc);
    return c;
  }
  void repaint() {
    InvalidateRect(windows.main, nullptr, FALSE);
    UpdateWindow(windows.main);
  }

  bktest::ProgramFolder folder;
  ListScreenState shell;
  ListScreenWindows windows;
  HWND cover = nullptr;
  std::vector<std::pair<std::string, int>> asked;
  bk::dialog::Ask ask;
};

TEST_F(ListScreenWindow, ListViewHasItsStylesAndTwoColumnsAtUnits7And12) {
  for (int u : {7, 12}) {
    SCOPED_TRACE(u);
    open(u);
    const LONG style = GetWindowLongA(windows.list_view, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_TYPEMASK),
              WS_CHILD | WS_VISIBLE | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_REPORT);
    EXPECT_EQ(style & LVS_SINGLESEL, 0) << "rows are selected several at a time for deletion";
    EXPECT_TRUE(SendMessageA(windows.list_view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) &
                LVS_EX_FULLROWSELECT);
    EXPECT_EQ(GetDlgCtrlID(windows.list_view), 100);
    EXPECT_EQ(column_width(0), 60 * u);
    EXPECT_EQ(column_width(1), 13 * u);
    EXPECT_EQ(header(0), "　　　ファイルリスト　...");
    EXPECT_EQ(header(1), "サイズ");
    LVCOLUMNA format = {};
    format.mask = LVCF_FMT;
    SendMessageA(windows.list_view, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    DestroyWindow(windows.main);
    windows = {};
    DeleteObject(g_font);
    g_font = nullptr;
  }
}

TEST_F(ListScreenWindow, FilledFromListFilesTheViewAsksForEveryRowsTexts) {
  write_list('2', kTypeTwo);
  write_list('4', kTypeFour);
  open(7);
  enter_list_display(shell, windows, ask);
  pump_for(50);
  ASSERT_EQ(row_count(), 7);
  const char* expected[7][2] = {
      {"C:\\Docs\\", ""},        {"　　a.txt", "10 bytes"}, {"　　tax_23.pdf", "1.50 KB"},
      {"C:\\Docs\\表\\", ""},    {"　　ソ.txt", "1023 bytes"}, {"C:\\Empty\\", ""},
      {"　　\b\b\b", "0 bytes"},
  };
  for (int row = 0; row < 7; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cell(row, 0), expected[row][0]);
    EXPECT_EQ(cell(row, 1), expected[row][1]);
  }
  EXPECT_EQ(cell(7, 0), "");  // past the last row
  EXPECT_EQ(header(0), "　　　ファイルリスト　ミラー(除外)");
  EXPECT_EQ(shell.display.rows.displayed_file_lines, 3);
  EXPECT_EQ(shell.display.destination_file_lines, 4);
  EXPECT_EQ(shell.display.size_total, 10u + 1536u + 1023u + 2048u);
}

TEST_F(ListScreenWindow, MissingTypeAtEntryShowsTheFirstTypeThatHasAList) {
  write_list('4', kTypeFour);
  shell.work.current_type = '3';
  open(7);
  enter_list_display(shell, windows, ask);
  EXPECT_EQ(header(0), "　　　ファイルリスト　差分(除外)");
  EXPECT_EQ(row_count(), 2);
  EXPECT_EQ(cell(1, 0), "　　m.eml");
  EXPECT_EQ(shell.work.current_type, '3') << "the fallback leaves the current type";
  // The current type is remembered; the next screen starts its search for a list there.
  leave_list_display(shell);
  EXPECT_EQ(shell.last_displayed_type, '3');
  EXPECT_TRUE(shell.display.rows.rows.empty());

  shell.work.list = bk::store::ListText{};
  leave_list_display(shell);
  EXPECT_EQ(shell.last_displayed_type, 0) << "an empty list remembers no type";
}

TEST_F(ListScreenWindow, ShortTextBufferGetsWholeCharactersOnly) {
  write_list('2', kTypeTwo);
  open(7);
  enter_list_display(shell, windows, ask);
  char buffer[8];
  std::memset(buffer, 'Z', sizeof buffer);
  NMLVDISPINFOA info = {};
  info.hdr.hwndFrom = windows.list_view;
  info.hdr.idFrom = kListViewId;
  info.hdr.code = LVN_GETDISPINFOA;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = 1;  // "　　a.txt"
  info.item.pszText = buffer;
  info.item.cchTextMax = 4;  // room for 3 bytes: one full-width space and half of the next
  on_list_notify(shell, windows.list_view, &info.hdr);
  EXPECT_EQ(std::string(buffer), "　");
  EXPECT_EQ(buffer[4], 'Z') << "nothing written past the buffer";
}

// A list of 80 short rows with one long name at the end: the name column follows the rows
// in view as the view scrolls.
TEST_F(ListScreenWindow, NameColumnWidensForTheLongestNameInView) {
  std::string bytes;
  for (int i = 0; i < 79; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "2C:\\Many\tf%02d.txt\t20000000000001\n", i);
    bytes += line;
  }
  const std::string long_name = std::string(70, 'z') + ".txt";  // 74 bytes, 78 in its row
  bytes += "2C:\\Many\t" + long_name + "\t20000000000001\n";
  write_list('2', bytes);
  open(7);
  enter_list_display(shell, windows, ask);
  pump_for(50);
  EXPECT_EQ(column_width(0), 60 * 7);
  SendMessageA(windows.list_view, LVM_ENSUREVISIBLE, 80, FALSE);
  UpdateWindow(windows.list_view);
  EXPECT_TRUE(pump_until([&] { return column_width(0) == (78 + 3) * 7; })) << column_width(0);
  SendMessageA(windows.list_view, LVM_ENSUREVISIBLE, 0, FALSE);
  UpdateWindow(windows.list_view);
  EXPECT_TRUE(pump_until([&] { return column_width(0) == 50 * 7; })) << column_width(0);
}

TEST_F(ListScreenWindow, ZonesPaintRedUnderThePointerYellowWithAListWhiteWithout) {
  write_list('2', kTypeTwo);
  write_list('4', kTypeFour);
  open(7);
  enter_list_display(shell, windows, ask);
  const int u = 7;
  const int y = client_height() - 3 * u;
  const COLORREF red = RGB(255, 0, 0), yellow = RGB(255, 255, 190), white = RGB(255, 255, 255);

  point_at(28 * u + 20, y + 5);  // on " ミラー(全て) " (type 3, no list)
  repaint();
  EXPECT_EQ(pixel(2 * u + 1, y + 1), white);    // type 1
  EXPECT_EQ(pixel(13 * u + 1, y + 1), yellow);  // type 2
  EXPECT_EQ(pixel(28 * u + 1, y + 1), red);     // type 3
  EXPECT_EQ(pixel(43 * u + 1, y + 1), yellow);  // type 4
  EXPECT_EQ(pixel(56 * u + 1, y + 1), white);   // type 5
  EXPECT_EQ(pixel(73 * u + 1, y + 1), white);   // delete
  EXPECT_EQ(shell.hovered_type, '3');
  EXPECT_EQ(shell.work.current_type, '3');
  EXPECT_EQ(shell.delete_zone_hover, 0);

  // While a scan runs the zone still lights up but the current type stays.
  shell.work.registration = bk::registration::RegistrationState::kScanning;
  point_at(13 * u + 20, y + 5);
  repaint();
  EXPECT_EQ(pixel(13 * u + 1, y + 1), red);
  EXPECT_EQ(pixel(28 * u + 1, y + 1), white);
  EXPECT_EQ(shell.hovered_type, '2');
  EXPECT_EQ(shell.work.current_type, '3');
  shell.work.registration = bk::registration::RegistrationState::kIdle;

  point_at(73 * u + 10, y + 5);
  repaint();
  EXPECT_EQ(pixel(73 * u + 1, y + 1), red);
  EXPECT_EQ(shell.hovered_type, 0);
  EXPECT_EQ(shell.delete_zone_hover, 1);

  // Above the band nothing is hovered.
  point_at(28 * u + 20, y - 2 * u);
  repaint();
  EXPECT_EQ(pixel(28 * u + 1, y + 1), white);
  EXPECT_EQ(shell.hovered_type, 0);
  EXPECT_EQ(shell.delete_zone_hover, 0);
}

TEST_F(ListScreenWindow, ClickOnATypeZoneShowsItsListOrSaysThereIsNone) {
  write_list('2', kTypeTwo);
  write_list('4', kTypeFour);
  open(7);
  enter_list_display(shell, windows, ask);
  const int u = 7;
  const int y = client_height() - 3 * u;

  point_at(43 * u + 20, y + 5);  // type 4
  shell.click_flag = 1;
  EXPECT_TRUE(track_list_screen_pointer(shell, windows, ask).in_band);
  EXPECT_EQ(header(0), "　　　ファイルリスト　差分(除外)");
  EXPECT_EQ(row_count(), 2);
  EXPECT_EQ(cell(0, 0), "D:\\Mail\\");
  EXPECT_TRUE(asked.empty());

  point_at(2 * u + 20, y + 5);  // type 1: no list
  track_list_screen_pointer(shell, windows, ask);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "このタイプの登録はありません");
  EXPECT_EQ(asked[0].second, bk::dialog::kHintMode);
  EXPECT_EQ(header(0), "　　　ファイルリスト　差分(除外)") << "the shown list stays";

  // Without the click, or while a registration runs, resting on a zone switches nothing.
  shell.click_flag = 0;
  point_at(13 * u + 20, y + 5);
  track_list_screen_pointer(shell, windows, ask);
  EXPECT_EQ(row_count(), 2);
  shell.click_flag = 1;
  shell.work.registration = bk::registration::RegistrationState::kMerge;
  point_at(13 * u + 25, y + 5);
  track_list_screen_pointer(shell, windows, ask);
  EXPECT_EQ(row_count(), 2);
  EXPECT_EQ(asked.size(), 1u);
}

// Type 1's file is empty and type 3's cannot be read (a folder has its name): a click on
// either shows that type's own empty list, the unreadable one with the file and the reason.
TEST_F(ListScreenWindow, ClickOnAnEmptyOrUnreadableTypeShowsItsOwnEmptyList) {
  write_list('1', "");
  write_list('2', kTypeTwo);
  const std::string unreadable = bk::store::list_file_name('E', "鏡", '3');
  ASSERT_TRUE(CreateDirectoryA(unreadable.c_str(), nullptr));
  open(7);
  enter_list_display(shell, windows, ask);
  ASSERT_EQ(row_count(), 7);
  const int u = 7;
  const int y = client_height() - 3 * u;

  point_at(2 * u + 20, y + 5);  // type 1
  shell.click_flag = 1;
  track_list_screen_pointer(shell, windows, ask);
  EXPECT_EQ(row_count(), 0);
  EXPECT_EQ(header(0), "　　　ファイルリスト　...");
  EXPECT_EQ(shell.work.current_type, '1');
  EXPECT_TRUE(asked.empty());

  point_at(28 * u + 20, y + 5);  // type 3
  track_list_screen_pointer(shell, windows, ask);
  EXPECT_EQ(row_count(), 0);
  EXPECT_EQ(header(0), "　　　ファイルリスト　...");
  EXPECT_EQ(shell.work.current_type, '3');
  ASSERT_EQ(asked.size(), 1u);
  const std::string head = unreadable + "\n";
  EXPECT_EQ(asked[0].first.substr(0, head.size()), head);
  const std::string tail = "\n登録リストが読めないため、表示できません。";
  ASSERT_GT(asked[0].first.size(), head.size() + tail.size() + 1) << "the system's reason";
  EXPECT_EQ(asked[0].first.substr(asked[0].first.size() - tail.size()), tail);
  EXPECT_EQ(asked[0].second, bk::dialog::kPlainMode);
  RemoveDirectoryA(unreadable.c_str());
}

// A folder row and 79 file rows in this order, of which rows 21, 51 and 78 hold both terms
// (row 24, "23file", only one of them).
std::string search_fixture() {
  std::string bytes;
  for (int i = 0; i < 79; ++i) {
    char line[64];
    const char* name = i == 20 ? "tax_23.pdf" : i == 50 ? " 23 tax.txt" : i == 77 ? "xtax23" : "file";
    std::snprintf(line, sizeof line, "2C:\\Many\t%02d%s\t20000000000001\n", i, name);
    bytes += line;
  }
  return bytes;
}

TEST_F(ListScreenWindow, SearchSelectsEachMatchWithRealClicksThenEnds) {
  write_list('2', search_fixture());
  open(7);
  enter_list_display(shell, windows, ask);
  pump_for(50);
  SetWindowTextA(windows.search_box, "tax 23");
  POINT before = {};
  SetCursorPos(600, 500);
  GetCursorPos(&before);
  count_list_presses(windows.list_view);

  std::vector<int> found;
  for (int press = 0; press < 4; ++press) {
    SCOPED_TRACE(press);
    const std::size_t messages = asked.size();
    on_search_button(shell);
    ASSERT_EQ(shell.search_request, 1);
    list_click_and_search(shell, windows, ask);
    EXPECT_EQ(shell.search_request, 0);
    if (asked.size() > messages) {
      EXPECT_EQ(asked.back().first, "最後まで検索しました");
      EXPECT_EQ(asked.back().second, bk::dialog::kPlainMode);
      found.push_back(-1);
      continue;
    }
    // The clicks arrive through the message queue; the list then counts as clicked.
    EXPECT_TRUE(pump_until([&] { return shell.search.list_clicked == 1; }));
    pump_for(100);
    EXPECT_EQ(g_list_presses, 2 * (press + 1)) << "two real clicks on the row";
    const std::vector<int> selected = selected_rows();
    ASSERT_EQ(selected.size(), 1u);
    found.push_back(selected[0]);
    RECT row = {};
    row.left = LVIR_BOUNDS;
    SendMessageA(windows.list_view, LVM_GETITEMRECT, selected[0], reinterpret_cast<LPARAM>(&row));
    RECT view = {};
    GetClientRect(windows.list_view, &view);
    EXPECT_GT(row.top, 0);
    EXPECT_LT(row.bottom, view.bottom) << "the row is in view";
    POINT after = {};
    GetCursorPos(&after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
  }
  EXPECT_EQ(found, std::vector<int>({21, 51, 78, -1}));
}

TEST_F(ListScreenWindow, ClickingARowThenSearchingStartsAfterIt) {
  write_list('2', search_fixture());
  open(7);
  enter_list_display(shell, windows, ask);
  pump_for(50);
  // A real click on row 30 ("f29"), as the user would make it.
  SendMessageA(windows.list_view, LVM_ENSUREVISIBLE, 30, FALSE);
  RECT row = {};
  row.left = LVIR_BOUNDS;
  SendMessageA(windows.list_view, LVM_GETITEMRECT, 30, reinterpret_cast<LPARAM>(&row));
  POINT p = {5 * 7, row.top + 3};
  ClientToScreen(windows.list_view, &p);
  SetCursorPos(p.x, p.y);
  INPUT press[2] = {};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, press, sizeof press[0]);
  ASSERT_TRUE(pump_until([&] { return shell.search.list_clicked == 1; }));
  pump_for(50);
  ASSERT_EQ(selected_rows(), std::vector<int>({30}));

  SetWindowTextA(windows.search_box, "tax 23");
  shell.search.previous_text = "tax 23";  // the same text as a search before
  on_search_button(shell);
  list_click_and_search(shell, windows, ask);
  EXPECT_EQ(shell.search.position, 51);
  pump_until([&] { return selected_rows() == std::vector<int>({51}); });
  EXPECT_EQ(selected_rows(), std::vector<int>({51}));
}

TEST_F(ListScreenWindow, EmptySearchBoxAsksForATextAndAnEmptyListKeepsTheRequest) {
  open(7);
  enter_list_display(shell, windows, ask);  // no list at all
  on_search_button(shell);
  list_click_and_search(shell, windows, ask);
  EXPECT_EQ(shell.search_request, 1) << "waits for the list to have rows";
  EXPECT_TRUE(asked.empty());

  write_list('2', kTypeTwo);
  show_type(shell, windows, '2', ask);
  list_click_and_search(shell, windows, ask);
  EXPECT_EQ(shell.search_request, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "検索窓に入力してください");
  EXPECT_EQ(asked[0].second, bk::dialog::kPlainMode);

  shell.work.registration = bk::registration::RegistrationState::kScanning;
  on_search_button(shell);
  EXPECT_EQ(shell.search_request, 0) << "no search while a registration runs";
}

// A window of the program's own lies over the list view where the row would be clicked:
// the row is selected without any input, and the covering window gets no press.
TEST_F(ListScreenWindow, CoveredListViewGetsTheRowSelectedWithoutAnyClick) {
  write_list('2', search_fixture());
  open(7);
  enter_list_display(shell, windows, ask);
  pump_for(50);
  RECT view = {};
  GetWindowRect(windows.list_view, &view);
  cover = CreateWindowExA(0, "ListCoverTest", "", WS_POPUP | WS_VISIBLE, view.left, view.top,
                          view.right - view.left, view.bottom - view.top, windows.main, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(cover, nullptr);
  pump_for(50);
  g_cover_presses = 0;
  count_list_presses(windows.list_view);
  // Two rows selected before, as by a shift-click.
  LVITEMA state = {};
  state.state = state.stateMask = LVIS_SELECTED;
  SendMessageA(windows.list_view, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&state));
  SendMessageA(windows.list_view, LVM_SETITEMSTATE, 4, reinterpret_cast<LPARAM>(&state));
  SetCursorPos(600, 500);

  EXPECT_EQ(select_and_reveal_row(shell.search, windows, 51, 7), RowSelection::kSelected);
  pump_for(400);
  EXPECT_EQ(g_cover_presses, 0);
  EXPECT_EQ(g_list_presses, 0);
  POINT after = {};
  GetCursorPos(&after);
  EXPECT_EQ(after.x, 600);
  EXPECT_EQ(after.y, 500);
  EXPECT_EQ(selected_rows(), std::vector<int>({51}));
  EXPECT_EQ(shell.search.list_clicked, 1);
  list_click_and_search(shell, windows, ask);
  EXPECT_EQ(shell.search.position, 52);
  // Revealed: the row lies inside the view.
  RECT row = {};
  row.left = LVIR_BOUNDS;
  SendMessageA(windows.list_view, LVM_GETITEMRECT, 51, reinterpret_cast<LPARAM>(&row));
  RECT client = {};
  GetClientRect(windows.list_view, &client);
  EXPECT_GT(row.top, 0);
  EXPECT_LE(row.bottom, client.bottom);
  EXPECT_EQ(GetWindowLongA(windows.main, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

// A list view too short to show a row below its header: the click point is outside its
// client area, so nothing is clicked.
TEST_F(ListScreenWindow, RowOutsideTheVisibleClientAreaIsSelectedWithoutAnyClick) {
  write_list('2', search_fixture());
  open(7);
  enter_list_display(shell, windows, ask);
  RECT view = {};
  GetClientRect(windows.list_view, &view);
  MoveWindow(windows.list_view, 14, 53, 400, 20, TRUE);
  pump_for(50);
  count_list_presses(windows.list_view);
  SetCursorPos(600, 500);
  EXPECT_EQ(select_and_reveal_row(shell.search, windows, 40, 7), RowSelection::kSelected);
  pump_for(300);
  EXPECT_EQ(g_list_presses, 0);
  POINT after = {};
  GetCursorPos(&after);
  EXPECT_EQ(after.x, 600);
  EXPECT_EQ(after.y, 500);
  EXPECT_EQ(selected_rows(), std::vector<int>({40}));
  EXPECT_EQ(shell.search.list_clicked, 1);
  EXPECT_EQ(select_and_reveal_row(shell.search, windows, 80, 7), RowSelection::kNoRow);
}

// Names without a code page 932 form are kept in the list file as escapes; the view shows each
// as the file system has it, a malformed escape as written, and the search box, read in
// Unicode, finds the row of "Café" and not that of "Cafe".
TEST_F(ListScreenWindow, RowsShowNamesAsTheFileSystemHasThemAndTheSearchFindsThem) {
  write_list('2', "2C:\\Docs\tCaf?u00E9.txt\t20000000000001\n"
                  "2C:\\Docs\tCafe.txt\t20000000000002\n"
                  "2C:\\Docs\tx?U01F600.txt\t20000000000003\n"
                  "2C:\\Docs\tx?U01F601.txt\t20000000000004\n"
                  "2C:\\Docs\t?U020BB7野家.txt\t20000000000005\n"
                  "2C:\\Docs\t?uD55C?uAE00.txt\t20000000000006\n"
                  "2C:\\Docs\ta?b.txt\t20000000000007\n"
                  "2C:\\?uD55C\t表.txt\t20000000000008\n");
  open(7);
  windows.search_box = create_search_box(windows.main, g_font);
  MoveWindow(windows.search_box, 45 * 7, 23, 200, 21, TRUE);
  enter_list_display(shell, windows, ask);
  pump_for(50);
  std::vector<std::wstring> rows;
  for (int row = 0; row < row_count(); ++row) rows.push_back(wide_cell(row, 0));
  const std::vector<std::wstring> expected = {
      L"C:\\Docs\\",         L"　　a?b.txt",        L"　　Cafe.txt",
      L"　　Café.txt",       L"　　x\U0001F600.txt", L"　　x\U0001F601.txt",
      L"　　\U00020BB7野家.txt", L"　　한글.txt",     L"C:\\한\\",
      L"　　表.txt"};
  EXPECT_EQ(rows.size(), expected.size());
  for (const std::wstring& name : expected) {
    EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end())
        << bk::platform::from_wide(name);
  }
  const auto row_of = [&rows](const std::wstring& name) {
    return static_cast<int>(std::find(rows.begin(), rows.end(), name) - rows.begin());
  };
  // A buffer too short for the emoji's pair ends before it, never inside it.
  wchar_t buffer[8];
  std::wmemset(buffer, L'Z', 8);
  NMLVDISPINFOW info = {};
  info.hdr.hwndFrom = windows.list_view;
  info.hdr.idFrom = kListViewId;
  info.hdr.code = LVN_GETDISPINFOW;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row_of(L"　　x\U0001F600.txt");
  info.item.pszText = buffer;
  info.item.cchTextMax = 5;  // room for 4 units: two spaces, x and half of the pair
  on_list_notify(shell, windows.list_view, &info.hdr);
  EXPECT_EQ(std::wstring(buffer), L"　　x");
  EXPECT_EQ(buffer[5], L'Z');

  const std::pair<const wchar_t*, const wchar_t*> searches[] = {
      {L"Café", L"　　Café.txt"},
      {L"\U0001F601", L"　　x\U0001F601.txt"},
      {L"한글", L"　　한글.txt"}};
  for (const auto& [term, row] : searches) {
    SetWindowTextW(windows.search_box, term);
    reset_search(shell.search);
    on_search_button(shell);
    list_click_and_search(shell, windows, ask);
    pump_until([&] { return !selected_rows().empty(); });
    pump_for(100);
    const std::vector<int> selected = selected_rows();
    ASSERT_EQ(selected.size(), 1u) << bk::platform::from_wide(term);
    EXPECT_EQ(selected[0], row_of(row)) << bk::platform::from_wide(term);
  }
}

}  // namespace
