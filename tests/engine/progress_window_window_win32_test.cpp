// The real progress window under Windows (Wine + Xvfb here): geometry, button, abort,
// close and activation, and the progress thread drawing into it through the protocol.
#include "engine/progress_display_win32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/message_pump.h"
#include "engine/message_pump_win32.h"
#include "engine/progress_texts.h"
#include "engine/screen_metrics_win32.h"
#include "engine/window_placement.h"
#include "support/bitmap_info_win32.h"

namespace bk::engine {
namespace {

constexpr int kFontUnit = 7;

// Pumps messages until `done` holds or 5 s pass.
bool pump_until(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    while (dispatch_one_message()) {
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

COLORREF pixel(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

// A top-down 32-bit bitmap of width x height pixels for reading and drawing.
struct Pixels {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;

  Pixels(int w, int h) : width(w), height(h) {
    BITMAPINFO info = bktest::top_down_rgb32(w, h);
    void* data = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &data, nullptr, 0);
    bits = static_cast<std::uint32_t*>(data);
    old = SelectObject(dc, bitmap);
  }
  ~Pixels() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
};

// Counts the pixels in which the window's client area at (x, y) differs from `expected`.
int differing_pixels(HWND window, int x, int y, const Pixels& expected) {
  Pixels shown(expected.width, expected.height);
  HDC dc = GetDC(window);
  BitBlt(shown.dc, 0, 0, shown.width, shown.height, dc, x, y, SRCCOPY);
  ReleaseDC(window, dc);
  GdiFlush();
  int differing = 0;
  for (int i = 0; i < shown.width * shown.height; ++i) {
    if ((shown.bits[i] & 0xFFFFFF) != (expected.bits[i] & 0xFFFFFF)) ++differing;
  }
  return differing;
}

// `text` as a line of the progress window shows it: face "MS Gothic" 2u high and u wide,
// weight 500, black on `background`, one cell of u x 2u per byte.
std::unique_ptr<Pixels> text_line(const std::string& text, int u, COLORREF background) {
  auto line = std::make_unique<Pixels>(static_cast<int>(text.size()) * u, 2 * u);
  HFONT font = CreateFontA(2 * u, u, 0, 0, 500, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, "MS Gothic");
  HGDIOBJ old = SelectObject(line->dc, font);
  SetBkMode(line->dc, OPAQUE);
  SetBkColor(line->dc, background);
  SetTextColor(line->dc, RGB(0, 0, 0));
  TextOutA(line->dc, 0, 0, text.data(), static_cast<int>(text.size()));
  GdiFlush();
  SelectObject(line->dc, old);
  DeleteObject(font);
  return line;
}

// The same for a Unicode text, as wide as the font draws it.
std::unique_ptr<Pixels> wide_text_line(const std::wstring& text, int u, COLORREF background) {
  HFONT font = CreateFontA(2 * u, u, 0, 0, 500, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           FIXED_PITCH | FF_MODERN, "MS Gothic");
  HDC screen = GetDC(nullptr);
  HGDIOBJ old_screen_font = SelectObject(screen, font);
  SIZE extent = {};
  GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &extent);
  SelectObject(screen, old_screen_font);
  ReleaseDC(nullptr, screen);
  auto line = std::make_unique<Pixels>(extent.cx, 2 * u);
  HGDIOBJ old = SelectObject(line->dc, font);
  SetBkMode(line->dc, OPAQUE);
  SetBkColor(line->dc, background);
  SetTextColor(line->dc, RGB(0, 0, 0));
  TextOutW(line->dc, 0, 0, text.data(), static_cast<int>(text.size()));
  GdiFlush();
  SelectObject(line->dc, old);
  DeleteObject(font);
  return line;
}

// Pixels of `line` that are not `background`: the ink of its characters.
int ink(const Pixels& line, COLORREF background) {
  const std::uint32_t bg = (GetRValue(background) << 16) | (GetGValue(background) << 8) |
                           GetBValue(background);
  int n = 0;
  for (int i = 0; i < line.width * line.height; ++i) {
    if ((line.bits[i] & 0xFFFFFF) != bg) ++n;
  }
  return n;
}

class ProgressWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(register_progress_window_class(instance, 100));
    frame = measure_frame_metrics();
    work_area = read_work_area();
  }
  void TearDown() override {
    display.close_window();
    display.stop_thread();
    while (dispatch_one_message()) {
    }
  }
  bool open(int layout_x = kPlacementNotSet, int layout_y = kPlacementNotSet) {
    return display.open_window(instance, title, frame, work_area, kFontUnit, layout_x, layout_y,
                               &abort_flag);
  }
  HWND window() { return display.window().handle(); }

  HINSTANCE instance = nullptr;
  FrameMetrics frame;
  WorkArea work_area;
  std::string title = "バックアップ先 P:\\鏡 【BKP】";
  ProgressProtocol protocol;
  ProgressDisplay display{protocol};
  bool abort_flag = false;
};

TEST_F(ProgressWindowTest, CreatedWithClassStyleAndTitle) {
  ASSERT_TRUE(open());
  char name[32] = {};
  GetClassNameA(window(), name, sizeof name);
  EXPECT_EQ(std::string(name), kProgressWindowClass);
  EXPECT_EQ(std::string(name), "\x81\x40");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window(), GWL_STYLE)) & 0xFFFFFF, 13238280u);
  char text[256] = {};
  GetWindowTextA(window(), text, sizeof text);
  EXPECT_EQ(std::string(text), title);
  display.set_title("バックアップ先 Q:\\表 【BKQ】");
  GetWindowTextA(window(), text, sizeof text);
  EXPECT_EQ(std::string(text), "バックアップ先 Q:\\表 【BKQ】");
  EXPECT_EQ(protocol.font_unit(), kFontUnit);
}

// The window's outer rectangle and line width for known frame metrics and work areas, worked
// out by hand: side part s = 2 (b + 2u); content 100u when 100u + s <= R - 16, else R - s - 16;
// width s + content, height 9u + t + b; default place (R/2 - width/2, B - B/10 - height).
TEST_F(ProgressWindowTest, OuterRectangleAndLineWidthForKnownScreens) {
  struct Case {
    const char* what;
    int u, border, top, right, bottom, layout_x, layout_y;
    int x, y, width, height, line_width;
  };
  const Case cases[] = {
      {"full HD, u 7", 7, 4, 23, 1920, 1080, kPlacementNotSet, 0, 592, 882, 736, 90, 100},
      {"full HD, u 12", 12, 4, 23, 1920, 1080, kPlacementNotSet, 0, 332, 837, 1256, 135, 100},
      {"thicker frame", 7, 8, 30, 1280, 1024, kPlacementNotSet, 0, 268, 821, 744, 101, 100},
      {"exactly wide enough", 7, 4, 23, 752, 1080, kPlacementNotSet, 0, 8, 882, 736, 90, 100},
      {"one pixel narrower", 7, 4, 23, 751, 1080, kPlacementNotSet, 0, 8, 882, 735, 90, 99},
      {"narrow screen", 7, 4, 23, 600, 800, kPlacementNotSet, 0, 8, 630, 584, 90, 78},
      {"stored place", 7, 4, 23, 1920, 1080, 100, 200, 100, 200, 736, 90, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameMetrics known_frame;
    known_frame.border = c.border;
    known_frame.top = c.top;
    WorkArea known_area;
    known_area.right = c.right;
    known_area.bottom = c.bottom;
    ASSERT_TRUE(display.open_window(instance, title, known_frame, known_area, c.u, c.layout_x,
                                    c.layout_y, &abort_flag));
    RECT outer;
    GetWindowRect(window(), &outer);
    EXPECT_EQ(outer.left, c.x);
    EXPECT_EQ(outer.top, c.y);
    EXPECT_EQ(outer.right - outer.left, c.width);
    EXPECT_EQ(outer.bottom - outer.top, c.height);
    EXPECT_EQ(protocol.line_width(), c.line_width);
    // The content (2u on either side of the line, 9u high) fits into the client area.
    RECT client;
    GetClientRect(window(), &client);
    EXPECT_GE(client.right, 4 * c.u + c.line_width * c.u);
    EXPECT_GE(client.bottom, 9 * c.u);
    display.close_window();
  }
}

// On this machine's screen with the frame measured as the programs measure it.
TEST_F(ProgressWindowTest, DefaultPlaceOnTheScreen) {
  if (work_area.right - 16 < 100 * kFontUnit + 2 * (frame.border + 2 * kFontUnit)) {
    GTEST_SKIP() << "a screen too narrow for the full line";
  }
  ASSERT_TRUE(open());
  RECT outer;
  GetWindowRect(window(), &outer);
  const int width = outer.right - outer.left;
  EXPECT_EQ(width, 2 * (frame.border + 2 * kFontUnit) + 100 * kFontUnit);
  EXPECT_EQ(outer.bottom - outer.top, 9 * kFontUnit + frame.top + frame.border);
  EXPECT_EQ(outer.left, work_area.right / 2 - width / 2);
  EXPECT_EQ(outer.bottom, work_area.bottom - work_area.bottom / 10);
}

TEST_F(ProgressWindowTest, AbortButtonSetsTheFlagWhenClicked) {
  ASSERT_TRUE(open());
  HWND button = display.window().abort_button();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(GetDlgCtrlID(button), kAbortButtonId);
  char text[32] = {};
  GetWindowTextA(button, text, sizeof text);
  EXPECT_EQ(std::string(text), " 中断 ");
  RECT rect;
  GetWindowRect(button, &rect);
  POINT corner = {rect.left, rect.top};
  ScreenToClient(window(), &corner);
  EXPECT_EQ(corner.x, 14);
  EXPECT_EQ(corner.y, 4);
  EXPECT_EQ(rect.right - rect.left, 56);
  EXPECT_EQ(rect.bottom - rect.top, 19);

  // A real click through the input queue, the way a user presses it.
  SetForegroundWindow(window());
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
  EXPECT_TRUE(pump_until([&] { return abort_flag; }));
}

TEST_F(ProgressWindowTest, CopyCallbackHearsTheButtonDuringACopy) {
  ASSERT_TRUE(open());
  bool cancel = false;
  MessagePump pump = [] { dispatch_one_message(); };
  platform::CopyProgress progress = make_copy_progress(pump, protocol, abort_flag, cancel);
  PostMessageA(display.window().abort_button(), BM_CLICK, 0, 0);
  for (int chunk = 0; chunk < 200 && !cancel; ++chunk) {
    progress(std::uint64_t{4} << 30, static_cast<std::uint64_t>(chunk) << 20);
  }
  EXPECT_TRUE(abort_flag);
  EXPECT_TRUE(cancel);
}

TEST_F(ProgressWindowTest, CloseIsIgnoredAndMovesAreTracked) {
  ASSERT_TRUE(open(100, 200));
  EXPECT_EQ(display.last_position().x, 100);
  EXPECT_EQ(display.last_position().y, 200);
  SendMessageA(window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window()));

  SetWindowPos(window(), nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(display.last_position().x, 300);
  EXPECT_EQ(display.last_position().y, 250);

  // Dragged partly off the screen: stored as 0.
  SetWindowPos(window(), nullptr, -200, -100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(display.last_position().x, 0);
  EXPECT_EQ(display.last_position().y, 0);

  HWND gone = window();
  display.close_window();
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(display.last_position().x, 0) << "kept after the window is gone";
}

TEST_F(ProgressWindowTest, MinimizingKeepsTheLastPlaceOnTheScreen) {
  ASSERT_TRUE(open(300, 250));
  ShowWindow(window(), SW_MINIMIZE);
  pump_until([&] { return IsIconic(window()) != FALSE; });
  ASSERT_TRUE(IsIconic(window()));
  EXPECT_EQ(display.last_position().x, 300) << "the icon's place is not the window's place";
  EXPECT_EQ(display.last_position().y, 250);
  display.close_window();
  EXPECT_EQ(display.last_position().x, 300) << "a run that ends minimized keeps the place";
  EXPECT_EQ(display.last_position().y, 250);
}

TEST_F(ProgressWindowTest, OpensFromLayoutValuesAndGivesTheirPositionBack) {
  EXPECT_GT(frame.top, frame.border);
  EXPECT_GT(work_area.right, 0);
  store::LayoutValues layout;
  layout.progress_left = 40;
  layout.progress_top = 50;
  ASSERT_TRUE(display.open_window(instance, title, frame, work_area, layout, &abort_flag));
  RECT outer;
  GetWindowRect(window(), &outer);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 50);
  display.close_window();
  store::LayoutValues after;
  store_progress_position(after, display.last_position());
  EXPECT_EQ(after.progress_left, 40) << "no creep from one run to the next";
  EXPECT_EQ(after.progress_top, 50);
}

TEST_F(ProgressWindowTest, ActivationAsksForOneRepaint) {
  ASSERT_TRUE(open());
  protocol.take_repaint();
  SendMessageA(window(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(protocol.take_repaint());
  SendMessageA(window(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
  EXPECT_TRUE(protocol.take_repaint());
  SendMessageA(window(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(protocol.take_repaint());
}

TEST_F(ProgressWindowTest, ThreadDrawsPathBarAndProgressLine) {
  ASSERT_TRUE(display.start_thread());
  ASSERT_TRUE(open());
  pump_until([] { return true; });
  const int u = kFontUnit;
  const COLORREF background = RGB(200, 200, 255);
  EXPECT_TRUE(pump_until([&] { return pixel(window(), 300, 30) == background; }));

  // The engine's list start and one file being copied, half done.
  ASSERT_TRUE(protocol.prepare());
  protocol.set_label("ミラー 配下全て)");
  protocol.set_total(12);
  protocol.set_processed(5);
  protocol.set_file("P:\\鏡\\Docs\\" + std::string(150, 'x') + "\\表.txt", 100u << 20);
  protocol.request_new_file();
  protocol.set_transferred_bytes(50u << 20);
  const int bar_y = 7 * u + 1;
  const int bar_end = bar_end_x(u, 100, 50, 100);
  EXPECT_TRUE(pump_until([&] { return pixel(window(), bar_end - 5, bar_y) == RGB(0, 255, 0); }));
  EXPECT_EQ(pixel(window(), bar_end + 20, bar_y), RGB(230, 230, 255)) << "frame beyond the bar";
  // The path line's background: light blue behind the padding spaces at the end.
  EXPECT_EQ(pixel(window(), 2 * u + 99 * u + 2, 4 * u + u), RGB(230, 230, 255));

  // The progress line: its 50 characters at (30u, u) on the window's background.
  const std::string progress_line =
      "経過(ミラー 配下全て) 5 / 12" + std::string(50 - 28, ' ');
  ASSERT_EQ(progress_line.size(), 50u);
  const auto expected = text_line(progress_line, u, background);
  ASSERT_GT(ink(*expected, background), 100) << "the font draws nothing";

  // Counter: the path line is cleared to white and the progress line shown.
  protocol.request_counter();
  EXPECT_TRUE(pump_until(
      [&] { return pixel(window(), 2 * u + 99 * u + 2, 4 * u + u) == RGB(255, 255, 255); }));
  EXPECT_EQ(pixel(window(), bar_end - 5, bar_y), RGB(230, 230, 255)) << "only the frame again";
  EXPECT_TRUE(pump_until([&] { return differing_pixels(window(), 30 * u, u, *expected) == 0; }))
      << differing_pixels(window(), 30 * u, u, *expected) << " pixels differ";

  // New counts replace the line within a pass of the thread.
  protocol.set_processed(11);
  const auto later = text_line("経過(ミラー 配下全て) 11 / 12" + std::string(50 - 29, ' '), u,
                               background);
  EXPECT_TRUE(pump_until([&] { return differing_pixels(window(), 30 * u, u, *later) == 0; }))
      << differing_pixels(window(), 30 * u, u, *later) << " pixels differ";

  protocol.set_idle();
  EXPECT_TRUE(protocol.release());
  display.close_window();
  display.stop_thread();
  EXPECT_FALSE(protocol.thread_running());
}

}  // namespace
// A path's escapes show as the characters they stand for, and a short line after a long one
// still wipes all of the longer one.
TEST_F(ProgressWindowTest, PathLineShowsEscapesAsTheirCharacters) {
  ASSERT_TRUE(display.start_thread());
  ASSERT_TRUE(open());
  const int u = kFontUnit;
  const COLORREF line_background = RGB(230, 230, 255);
  ASSERT_TRUE(protocol.prepare());
  protocol.set_label("ミラー 配下全て)");
  protocol.set_total(2);
  protocol.set_file("P:\\" + std::string(90, 'x'), 0);
  protocol.request_new_file();
  EXPECT_TRUE(pump_until([&] { return pixel(window(), 2 * u + 85 * u, 4 * u + u) != line_background; }));

  protocol.set_file("P:\\Caf?u00E9\\?uD55C?uAE00\\x?U01F600.txt", 0);
  protocol.request_new_file();
  const auto expected =
      wide_text_line(L"P:\\Café\\한글\\x\U0001F600.txt", u, line_background);
  ASSERT_GT(ink(*expected, line_background), 100) << "the font draws nothing";
  EXPECT_TRUE(pump_until([&] { return differing_pixels(window(), 2 * u, 4 * u, *expected) == 0; }))
      << differing_pixels(window(), 2 * u, 4 * u, *expected) << " pixels differ";
  for (int x = 40 * u; x < 95 * u; x += u) {
    EXPECT_EQ(pixel(window(), 2 * u + x, 4 * u + u), line_background) << x / u;
  }
  protocol.set_idle();
  EXPECT_TRUE(protocol.release());
}

}  // namespace bk::engine
