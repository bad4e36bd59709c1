// The real main window under Wine and Xvfb: the home and list screens' controls at u = 7 and
// 12 (ids, places, sizes, texts, styles), the window font, the client areas, the tracking of
// moves and sizes, and the flags the window procedure sets.
#include "shell/main_window_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/message_pump_win32.h"
#include "engine/screen_metrics_win32.h"
#include "shell/main_window_layout.h"
#include "support/program_folder.h"

namespace bk::shell {
namespace {

// Opens the home or list window for real and checks it from outside, through control ids,
// rectangles, styles, pixels and messages. The window procedure and the tests share one
// ShellState, which has to be bound before a window is created and unbound after it is gone. A
// test sets the font unit, opens a window and compares its controls with numbers worked out for
// that unit. Messages are sent, not posted, so the procedure has finished and its flags can be
// read as soon as the call returns.
struct Place {
  int id;
  int x, y, width;
  int height;  // 0: not checked (a drop-down list is as high as its font makes it)
};

class MainWindowTest : public ::testing::Test {
 protected:
  // The order matters: the class must be registered before a window can be created from it, and
  // the frame metrics, the work area and the bound state have to be ready before creation uses
  // them.
  void SetUp() override {
    instance = GetModuleHandleA(nullptr);
    register_main_window_class(instance);
    state.frame = engine::measure_frame_metrics();
    state.work_area = engine::read_work_area();
    // The test display is 1920 x 1080 and has no task bar: the dropped lists are 540 high.
    ASSERT_EQ(state.work_area.right, 1920);
    ASSERT_EQ(state.work_area.bottom, 1080);
    bind_shell_state(&state);
  }
  // The window goes first, then the messages still queued are used up so that none reaches the
  // next test, and only then is the state unbound, because it dies with the fixture. Some tests
  // have already destroyed their window, so destroy_main_window must bear a call with none open.
  void TearDown() override {
    destroy_main_window();
    while (engine::dispatch_one_message()) {
    }
    bind_shell_state(nullptr);
  }
  // Sets the three copies of the unit together. Call it before opening a window, since the
  // controls and the font are sized during creation.
  void use_font_unit(int u) {
    state.list_screen.font_unit = u;
    state.list_screen.two_u = 2 * u;
    state.layout.font_unit = u;
  }
  HWND open_home() {
    // The screen is set first because creating a window already sends messages to its procedure.
    state.screen = Screen::kHome;
    return create_home_window(instance);
  }
  HWND open_list() {
    state.screen = Screen::kList;
    return create_list_window(instance, "バックアップ先 P:\\鏡 【BKP】");
  }
  // Looks in the window open at the moment, so a handle from before a reopening must not be kept.
  // Gives null for an id that is not there.
  HWND child(int id) { return GetDlgItem(main_window().window, id); }

  // GetWindowRect answers in screen coordinates, so the corner is converted to the client area,
  // while width and height are plain differences that need no conversion. A missing control ends
  // only this helper, and the remaining places are still checked.
  void expect_place(const Place& p) {
    SCOPED_TRACE("control " + std::to_string(p.id));
    HWND control = child(p.id);
    ASSERT_NE(control, nullptr);
    RECT rect;
    GetWindowRect(control, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(main_window().window, &corner);
    EXPECT_EQ(corner.x, p.x);
    EXPECT_EQ(corner.y, p.y);
    EXPECT_EQ(rect.right - rect.left, p.width);
    if (p.height != 0) {
      EXPECT_EQ(rect.bottom - rect.top, p.height);
    }
  }

  static std::string text_of(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  static std::vector<std::string> entries_of(HWND box) {
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[512] = {};
      // CB_GETLBTEXT takes no buffer size, so an entry has to be shorter than the 512 bytes given
      // here.
      SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    return entries;
  }

  bktest::ProgramFolder folder;
  HINSTANCE instance = nullptr;
  ShellState state;
};

TEST_F(MainWindowTest, HomeWindowAtFontUnit7) {
  use_font_unit(7);
  HWND window = open_home();
  ASSERT_NE(window, nullptr);
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  EXPECT_EQ(std::string(name), "\x81\x40");
  EXPECT_EQ(text_of(window), "Sorvane");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // WS_CAPTION is made of two bits, so the whole mask is compared; a non-zero test would pass with
  // only one of them set.
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  RECT client;
  GetClientRect(window, &client);
  // The client area is 62u by 54u: 434 by 378 at unit 7, and 744 by 648 at unit 12.
  EXPECT_EQ(client.right, 434);
  EXPECT_EQ(client.bottom, 378);

  // Places that are not whole multiples of u are cut to whole pixels. Control 1 lies 11.5u down,
  // which is 80.5 and so 80 here, and 138 at unit 12.
  const Place places[] = {
      {0, 21, 49, 175, 0},     {110, 210, 49, 203, 21}, {1, 98, 80, 119, 0},
      {102, 231, 84, 182, 19}, {2, 171, 122, 243, 0},   {103, 21, 156, 154, 19},
      {104, 203, 156, 210, 19}, {3, 56, 213, 119, 0},   {4, 296, 213, 119, 0},
      {5, 42, 276, 56, 0},     {6, 140, 276, 56, 0},    {10, 296, 276, 119, 0},
      {8, 185, 315, 70, 0},    {9, 364, 315, 52, 0},
  };
  for (const Place& p : places) expect_place(p);

  EXPECT_EQ(text_of(child(102)), "登録全てのバックアップ");
  EXPECT_EQ(text_of(child(103)), "バックアップの実行");
  EXPECT_EQ(text_of(child(104)), "ファイル、フォルダーの登録");
  EXPECT_EQ(text_of(child(110)), "鏡");
  EXPECT_EQ(entries_of(child(8)), (std::vector<std::string>{"はい", "いいえ"}));
  // The entry's index is the option's value: 0 is "はい" and 1 is "いいえ".
  EXPECT_EQ(SendMessageA(child(8), CB_GETCURSEL, 0, 0), 1) << ".eml option 1";
  EXPECT_EQ(entries_of(child(9)),
            (std::vector<std::string>{"4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  // The list starts at 4, so the index is the unit minus 4: 7 gives 3.
  EXPECT_EQ(SendMessageA(child(9), CB_GETCURSEL, 0, 0), 3);
  // The drive box lists the test drives with their labels, the first selected.
  const std::vector<std::string> drives = entries_of(child(0));
  EXPECT_NE(std::find(drives.begin(), drives.end(), "P:\\BKP"), drives.end());
  EXPECT_EQ(SendMessageA(child(0), CB_GETCURSEL, 0, 0), 0);
}

// True when some pixel of the client rectangle (x, y, w, h) has `colour`.
bool has_colour(HWND window, int x, int y, int w, int h, COLORREF colour) {
  // The coordinates count from the client area's corner, and the right and bottom edges are left
  // out. GetPixel gives CLR_INVALID for a pixel it cannot read, which matches none of the colours
  // asked for, so the window has to be visible. The loops end at the first match without
  // returning, so the device context is released on every path.
  HDC dc = GetDC(window);
  bool found = false;
  for (int j = y; j < y + h && !found; ++j) {
    for (int i = x; i < x + w && !found; ++i) found = GetPixel(dc, i, j) == colour;
  }
  ReleaseDC(window, dc);
  return found;
}

TEST_F(MainWindowTest, HomeScreenPaintsItsLinesTextsAndRedHelpMarks) {
  use_font_unit(7);
  HWND window = open_home();
  ASSERT_NE(window, nullptr);
  // Another window in front would hide the pixels that are read below.
  SetForegroundWindow(window);
  // RDW_UPDATENOW has the painting done before the call returns. The test runs no message loop
  // here, so an ordinary paint request would still be waiting.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const COLORREF line = RGB(100, 100, 127);
  const COLORREF background = RGB(200, 200, 255);
  // The five separators at trunc(16.2u), 26u, 35u, 44u and 49u, 2 pixels wide, 0 to 63u.
  for (int row : {113, 182, 245, 308, 343}) {
    SCOPED_TRACE(row);
    // Three rows around the line are searched, so it does not matter on which side of the row the
    // second pixel of its width falls. Columns 5 and 430 lie near the two ends of the 434 pixel
    // client area, and the check three rows lower limits the thickness.
    EXPECT_TRUE(has_colour(window, 5, row - 1, 1, 3, line));
    EXPECT_TRUE(has_colour(window, 430, row - 1, 1, 3, line));
    EXPECT_FALSE(has_colour(window, 5, row + 3, 1, 3, line));
  }
  EXPECT_TRUE(has_colour(window, 5, 100, 1, 1, background));
  // Black labels on the window colour; red marks at (53u, trunc(3.3u)), (57u, trunc(27.5u)),
  // (55u, trunc(36.5u)), (37u, trunc(45.5u)), one character (2u x 2u) each.
  EXPECT_TRUE(has_colour(window, 21, 7, 140, 14, RGB(0, 0, 0)));
  const COLORREF red = RGB(255, 0, 0);
  for (const POINT mark : {POINT{371, 23}, POINT{399, 192}, POINT{385, 255}, POINT{259, 318}}) {
    SCOPED_TRACE(mark.x);
    EXPECT_TRUE(has_colour(window, mark.x, mark.y, 14, 14, red));
    // No black in the same square shows that the mark itself is drawn in red and that no label
    // runs into it.
    EXPECT_FALSE(has_colour(window, mark.x, mark.y, 14, 14, RGB(0, 0, 0)));
  }
  EXPECT_FALSE(has_colour(window, 0, 0, 434, 20, red)) << "no red mark in the title rows";
}

TEST_F(MainWindowTest, HomeWindowAtFontUnit12) {
  use_font_unit(12);
  HWND window = open_home();
  ASSERT_NE(window, nullptr);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 744);
  EXPECT_EQ(client.bottom, 648);
  // A second unit finds sizes that do not scale. The buttons' height of 2.75u is 33 here, and
  // 19.25 cut to 19 at unit 7.
  const Place places[] = {
      {0, 36, 84, 300, 0},      {110, 360, 84, 348, 36},  {1, 168, 138, 204, 0},
      {102, 396, 144, 312, 33}, {2, 294, 210, 417, 0},    {103, 36, 267, 264, 33},
      {104, 348, 267, 360, 33}, {3, 96, 366, 204, 0},     {4, 508, 366, 204, 0},
      {5, 72, 474, 96, 0},      {6, 240, 474, 96, 0},     {10, 508, 474, 204, 0},
      {8, 318, 540, 120, 0},    {9, 624, 540, 90, 0},
  };
  for (const Place& p : places) expect_place(p);
  EXPECT_EQ(SendMessageA(child(9), CB_GETCURSEL, 0, 0), 8);
}

// What each child was created with, seen by a CBT hook: Wine keeps neither a combo box's
// WS_VSCROLL nor an edit control's WS_BORDER in the style it reports afterwards.
struct CreatedChild {
  LONG style = 0;
  // The height asked for at creation. For a combo box this includes the dropped list, which the
  // closed box's rectangle does not show.
  int height = 0;
};
// A hook procedure gets no pointer of its own, so the map is reached through this global. It
// points to a test's local variable and is null while nothing is to be recorded.
std::map<int, CreatedChild>* g_created = nullptr;

LRESULT CALLBACK record_creation(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND && g_created != nullptr) {
    // The hook runs before the window is finished, so these are the values passed to the creating
    // call.
    const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lparam)->lpcs;
    char parent_class[16] = {};
    GetClassNameA(create->hwndParent, parent_class, sizeof parent_class);
    // Only direct children of the main window count; parts that a combo box makes for itself have
    // the box as their parent. For a child window hMenu carries the control id.
    if ((create->style & WS_CHILD) != 0 && std::string(parent_class) == "\x81\x40") {
      const int id = static_cast<int>(reinterpret_cast<INT_PTR>(create->hMenu));
      (*g_created)[id] = {create->style, create->cy};
    }
  }
  // The result has to be passed on: a non-zero value from a CBT hook would stop the window from
  // being created.
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST_F(MainWindowTest, DropDownListsAndTheirStyles) {
  use_font_unit(7);
  std::map<int, CreatedChild> created;
  g_created = &created;
  // The hook must be in place before the window is opened, and it covers this thread only. It is
  // taken off and the global cleared before the window is checked, so a failed opening leaves
  // neither behind.
  HHOOK hook = SetWindowsHookExA(WH_CBT, record_creation, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  HWND window = open_home();
  UnhookWindowsHookEx(hook);
  g_created = nullptr;
  ASSERT_NE(window, nullptr);

  const int sorted[] = {1, 2, 3, 4, 5, 6, 10};
  for (int id : sorted) {
    SCOPED_TRACE(id);
    // Indexing the map adds an entry of zeros for an id that was not recorded, so a missing
    // control fails the style checks that follow.
    const LONG style = created[id].style;
    // The box type is a number in the two lowest bits, with 3 for a drop-down list, so both bits
    // are compared.
    EXPECT_EQ(style & 3, CBS_DROPDOWNLIST);
    EXPECT_NE(style & CBS_SORT, 0);
    EXPECT_NE(style & CBS_NOINTEGRALHEIGHT, 0);
  }
  // These two keep the order in which they are filled. Sorted as text, "10" would come before "4"
  // and the index would no longer be the unit minus 4.
  for (int id : {0, 9}) {
    const LONG style = created[id].style;
    EXPECT_EQ(style & 3, CBS_DROPDOWNLIST) << id;
    EXPECT_EQ(style & CBS_SORT, 0) << id;
    EXPECT_EQ(style & CBS_NOINTEGRALHEIGHT, 0) << id;
  }
  EXPECT_NE(created[8].style & CBS_SORT, 0);
  for (int id : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}) {
    // The dropped list reaches half the work area's height below the top of its box.
    EXPECT_NE(created[id].style & WS_VSCROLL, 0) << id;
    // Half of the 1080 pixels of the work area.
    EXPECT_EQ(created[id].height, 540) << id;
    EXPECT_NE(created[id].style & WS_VISIBLE, 0) << id;
  }
  EXPECT_NE(created[110].style & WS_BORDER, 0);
  EXPECT_NE(created[110].style & ES_AUTOHSCROLL, 0);
  // Ten boxes, three buttons and the edit control 110.
  EXPECT_EQ(created.size(), 14u) << "the fourteen home controls, nothing else";
}

TEST_F(MainWindowTest, WindowFontScalesWithTheUnit) {
  // The font is 2u high and u wide. Units 5 and 6 lie on the two sides of the step in weight, from
  // FW_DONTCARE to 500.
  const struct {
    int u, height, width, weight;
  } cases[] = {{5, 10, 5, FW_DONTCARE}, {6, 12, 6, 500}, {7, 14, 7, 500}, {12, 24, 12, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.u);
    use_font_unit(c.u);
    ASSERT_NE(open_home(), nullptr);
    // The font is asked of a button, which shows that the controls were given the window's own
    // font handle and not a copy.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(child(103), WM_GETFONT, 0, 0));
    ASSERT_EQ(font, main_window().font);
    // GetObjectA gives back the values the font was created with, not those of the font finally
    // chosen for drawing, so the result does not depend on the fonts installed.
    LOGFONTA log = {};
    GetObjectA(font, sizeof log, &log);
    EXPECT_EQ(log.lfHeight, c.height);
    EXPECT_EQ(log.lfWidth, c.width);
    EXPECT_EQ(log.lfWeight, c.weight);
    EXPECT_EQ(log.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(std::string(log.lfFaceName), "MS Gothic");
    // The next round opens a new window, and main_window() stands for one at a time.
    destroy_main_window();
  }
}

TEST_F(MainWindowTest, ListWindowControlsAtBothUnits) {
  // The expected numbers follow from the client size and u. The search box ends 2u before the
  // right edge: 600 - 14 - 315 = 271. The list is 12u lower than the client area: 400 - 84 = 316,
  // and 500 - 144 = 356. The columns are 60u and 13u wide.
  const struct {
    int u;
    int client_width, client_height;
    Place button, search_box, list_view;
    int list_height;
    int name_width, size_width;
  } cases[] = {
      {7, 600, 400, {7, 14, 21, 273, 23}, {112, 315, 23, 271, 21}, {100, 14, 53, 570, 0}, 316,
       420, 91},
      {12, 1000, 500, {7, 24, 36, 468, 40}, {112, 540, 39, 436, 36}, {100, 24, 91, 949, 0}, 356,
       720, 156},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.u);
    use_font_unit(c.u);
    HWND window = open_list();
    ASSERT_NE(window, nullptr);
    RECT outer = {0, 0, c.client_width, c.client_height};
    // Turns the wanted client size into an outer size. The left and top edges become negative, so
    // the differences are used below.
    AdjustWindowRectEx(&outer, kListWindowStyle, FALSE, 0);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(window, &client);
    // All places below depend on this size, so the round stops if it was not reached.
    ASSERT_EQ(client.right, c.client_width);
    ASSERT_EQ(client.bottom, c.client_height);

    expect_place(c.button);
    expect_place(c.search_box);
    expect_place(c.list_view);
    RECT view;
    GetWindowRect(child(100), &view);
    EXPECT_EQ(view.bottom - view.top, c.list_height);
    EXPECT_EQ(text_of(child(7)), "検索（次行から又はクリックの次行から)");
    EXPECT_EQ(text_of(child(112)), "");
    EXPECT_EQ(text_of(window), "バックアップ先 P:\\鏡 【BKP】");

    HWND list_view = child(100);
    char name[32] = {};
    GetClassNameA(list_view, name, sizeof name);
    EXPECT_EQ(std::string(name), "SysListView32");
    const LONG style = GetWindowLongA(list_view, GWL_STYLE);
    // The view type is a number under a mask, not a flag of its own.
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    // With LVS_OWNERDATA the control stores no rows and asks its parent for each text it shows.
    EXPECT_NE(style & LVS_OWNERDATA, 0);
    EXPECT_NE(style & LVS_SHOWSELALWAYS, 0);
    // Extended styles are not part of GWL_STYLE and have to be asked for by message.
    EXPECT_NE(SendMessageA(list_view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT,
              0);
    char header[64] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.pszText = header;
    column.cchTextMax = sizeof header;
    ASSERT_TRUE(SendMessageA(list_view, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::string(header), "　　　ファイルリスト　...");
    EXPECT_EQ(column.cx, c.name_width);
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    // The buffer is used again; emptying it keeps the first column's title from passing for the
    // second's.
    header[0] = 0;
    ASSERT_TRUE(SendMessageA(list_view, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::string(header), "サイズ");
    EXPECT_EQ(column.cx, c.size_width);
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    destroy_main_window();
  }
}

TEST_F(MainWindowTest, ListWindowDefaultsAndTheWorkAreaLimit) {
  use_font_unit(7);
  HWND window = open_list();
  ASSERT_NE(window, nullptr);
  RECT outer;
  GetWindowRect(window, &outer);
  // 84u x trunc(1080 / 2.5), centred in the work area, and kept as values 6 and 7 at once.
  EXPECT_EQ(outer.right - outer.left, 588);
  EXPECT_EQ(outer.bottom - outer.top, 432);
  // (1920 - 588) / 2 = 666 and (1080 - 432) / 2 = 324.
  EXPECT_EQ(outer.left, 666);
  EXPECT_EQ(outer.top, 324);
  EXPECT_EQ(state.layout.list_width, 588);
  EXPECT_EQ(state.layout.list_height, 432);
  destroy_main_window();

  // Only the width is beyond the work area, so it is cut to 1920 while the height of 300 stays.
  state.layout.list_width = 5000;
  state.layout.list_height = 300;
  state.layout.list_left = 0;
  state.layout.list_top = 10;
  window = open_list();
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, 1920);
  EXPECT_EQ(outer.bottom - outer.top, 300);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 10);
}

TEST_F(MainWindowTest, AStoredPlaceOffEveryScreenIsBroughtOntoTheWorkArea) {
  use_font_unit(7);
  // Values of a larger screen used before: both windows would open out of reach.
  state.layout.home_left = 5000;
  state.layout.home_top = 3000;
  HWND window = open_home();
  ASSERT_NE(window, nullptr);
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_LE(outer.right, 1920);
  EXPECT_LE(outer.bottom, 1080);
  // The window is pushed back just until its right and bottom edges meet those of the work area;
  // it is not centred.
  EXPECT_EQ(outer.right, 1920) << "moved the least";
  EXPECT_EQ(outer.bottom, 1080);
  destroy_main_window();

  state.layout.list_left = 2500;
  state.layout.list_top = 40;
  state.layout.list_width = 600;
  state.layout.list_height = 400;
  window = open_list();
  ASSERT_NE(window, nullptr);
  GetWindowRect(window, &outer);
  // 1920 - 600 = 1320. The top was already on the screen and stays at 40, so each direction is
  // corrected by itself.
  EXPECT_EQ(outer.left, 1320);
  EXPECT_EQ(outer.top, 40);
  EXPECT_EQ(outer.right - outer.left, 600);
  destroy_main_window();

  // A place on the screen stays as it is, even partly off it.
  state.layout.list_left = 1800;
  window = open_list();
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 1800);
}

TEST_F(MainWindowTest, MovesAndSizesAreTrackedAsTheOuterRectangle) {
  use_font_unit(7);
  HWND window = open_list();
  ASSERT_NE(window, nullptr);
  // WM_MOVE and WM_SIZE carry the client area's place and size, so these exact outer numbers would
  // fail if the message values were stored as they come.
  MoveWindow(window, 100, 120, 700, 500, TRUE);
  EXPECT_EQ(state.tracked.left, 100);
  EXPECT_EQ(state.tracked.top, 120);
  EXPECT_EQ(state.tracked.width, 700);
  EXPECT_EQ(state.tracked.height, 500);
  // Partly off the left edge: stored as 0.
  MoveWindow(window, -40, 30, 700, 500, TRUE);
  EXPECT_EQ(state.tracked.left, 0);
  EXPECT_EQ(state.tracked.top, 30);
  // A minimized window's place and size are not its own.
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_EQ(state.tracked.left, 0);
  EXPECT_EQ(state.tracked.top, 30);
  EXPECT_EQ(state.tracked.width, 700);
  EXPECT_EQ(state.tracked.height, 500);
}

TEST_F(MainWindowTest, CommandsAndCloseOnlySetFlags) {
  use_font_unit(7);
  state.table.destinations = {"P:\\鏡"};
  state.table.links = {};
  HWND window = open_home();
  ASSERT_NE(window, nullptr);

  // BM_CLICK makes the button send its command to the window. No dispatch runs in this test, so a
  // request stays until the next click overwrites it: 1 for button 103, then 2 for button 102.
  SendMessageA(child(103), BM_CLICK, 0, 0);
  EXPECT_EQ(state.backup_request, 1);
  SendMessageA(child(102), BM_CLICK, 0, 0);
  EXPECT_EQ(state.backup_request, 2);
  SendMessageA(child(104), BM_CLICK, 0, 0);
  EXPECT_EQ(state.list_request, 1);

  // Drop-down lists act only when an entry is picked.
  SendMessageA(child(9), CB_SETCURSEL, 8, 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(9, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(child(9)));
  EXPECT_EQ(state.font_request, 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(9, CBN_SELENDOK),
               reinterpret_cast<LPARAM>(child(9)));
  EXPECT_EQ(state.font_request, 112);

  SendMessageA(child(8), CB_SETCURSEL, 0, 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(8, CBN_SELENDOK),
               reinterpret_cast<LPARAM>(child(8)));
  // This option goes straight into the table, without a request flag for the main loop.
  EXPECT_EQ(state.table.eml_option, 0) << "\"はい\": updates of .eml files are copied";

  state.list_screen.work.continue_flag = 1;
  // The default handling of WM_CLOSE would destroy the window, so the procedure has to keep the
  // message to itself.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(state.list_screen.work.continue_flag, 0);
  EXPECT_TRUE(IsWindow(window)) << "the teardown destroys the window, not the close";

  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
  EXPECT_EQ(state.list_screen.click_flag, 1);
}

TEST_F(MainWindowTest, LinkTargetSelectedGivesNoListRequest) {
  use_font_unit(7);
  HWND window = open_home();
  ASSERT_NE(window, nullptr);
  HWND box = child(2);
  // The box is emptied so that index 0 is the entry added next, and that entry has to be selected
  // again because emptying drops the selection. The two halves differ only in the entry's text,
  // with "連動先" at its end marking the link target.
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Q:\\写【BKQ】連動先"));
  SendMessageA(box, CB_SETCURSEL, 0, 0);
  SendMessageA(child(104), BM_CLICK, 0, 0);
  EXPECT_EQ(state.list_request, 0);
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("P:\\鏡【BKP】"));
  SendMessageA(box, CB_SETCURSEL, 0, 0);
  SendMessageA(child(104), BM_CLICK, 0, 0);
  EXPECT_EQ(state.list_request, 1);
}

TEST_F(MainWindowTest, ListScreenSearchButtonOnlyWhileNoRegistrationRuns) {
  use_font_unit(7);
  HWND window = open_list();
  ASSERT_NE(window, nullptr);
  state.list_screen.work.registration = RegistrationState::kScanning;
  SendMessageA(child(7), BM_CLICK, 0, 0);
  // The click is dropped, not saved up: the request after the scan comes from the second click.
  EXPECT_EQ(state.list_screen.search_request, 0);
  state.list_screen.work.registration = RegistrationState::kIdle;
  SendMessageA(child(7), BM_CLICK, 0, 0);
  EXPECT_EQ(state.list_screen.search_request, 1);

  // The abort label answers a click only while a folder scan runs: 2u < x < 12u, u/2 < y < 3u.
  state.list_screen.work.continue_flag = 1;
  // This point is inside the label, but the registration is idle, so the flag stays.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  EXPECT_EQ(state.list_screen.work.continue_flag, 1);
  state.list_screen.work.registration = RegistrationState::kScanning;
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(84, 10));
  EXPECT_EQ(state.list_screen.work.continue_flag, 1) << "x = 12u is outside";
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 3));
  EXPECT_EQ(state.list_screen.work.continue_flag, 1) << "y = u/2 is outside";
  // At unit 7, u / 2 is 3 in whole numbers, so y = 4 is the first row that counts. The clicks
  // before left the flag at 1, so this one alone clears it.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 4));
  EXPECT_EQ(state.list_screen.work.continue_flag, 0);

  // With the hover flag set, a click outside the abort label becomes a delete request, here even
  // while the registration state is still kScanning.
  state.list_screen.delete_zone_hover = 1;
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(520, 300));
  EXPECT_EQ(state.list_screen.work.delete_request, 1);
}

}  // namespace
}  // namespace bk::shell
