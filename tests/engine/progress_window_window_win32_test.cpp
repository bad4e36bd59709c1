// The real progress window under Windows (Wine + Xvfb here): geometry, button, abort,
// close and activation, and the progress thread drawing into it through the protocol.
//
// docs/screenshots/progress.png comes from the drawing test: with BK_PROGRESS_SCREENSHOT set
// to a Windows path (e.g. Z:\tmp\progress.bmp) it saves the window, copied from the screen
// with BitBlt, as a BMP while a file is half copied; `convert` turns that into the PNG.
#include "engine/progress_display_win32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/message_pump.h"
#include "engine/message_pump_win32.h"
#include "engine/progress_texts.h"
#include "engine/screen_metrics_win32.h"
#include "engine/window_placement.h"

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

// Saves the window's client area as a 24-bit BMP (for the screenshot in docs/).
void save_client_bmp(HWND window, const char* path) {
  RECT client;
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  RECT outer;
  GetWindowRect(window, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, outer.left, outer.top, SRCCOPY);
  SelectObject(memory, old);

  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  const int stride = (width * 3 + 3) & ~3;
  std::string pixels(static_cast<std::size_t>(stride) * height, '\0');
  GetDIBits(memory, bitmap, 0, height, &pixels[0], reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  if (FILE* out = std::fopen(path, "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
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

TEST_F(ProgressWindowTest, CreatedWithClassStyleTitleAndGeometry) {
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

  ProgressGeometry expected = progress_window_geometry(frame, work_area, kFontUnit,
                                                      kPlacementNotSet, kPlacementNotSet);
  RECT outer;
  GetWindowRect(window(), &outer);
  EXPECT_EQ(outer.left, expected.x);
  EXPECT_EQ(outer.top, expected.y);
  EXPECT_EQ(outer.right - outer.left, expected.width);
  EXPECT_EQ(outer.bottom - outer.top, expected.height);
  EXPECT_EQ(outer.left, work_area.right / 2 - expected.width / 2);
  EXPECT_EQ(outer.bottom, work_area.bottom - work_area.bottom / 10);
  if (work_area.right >= 744 + 16 + 2 * frame.border) {
    // The frame metrics are those of a sizing window, whose border is at least as wide as
    // this window's: the client area holds the 728 x 63 content, and a little more.
    RECT client;
    GetClientRect(window(), &client);
    RECT probe = {0, 0, 728, 63};
    AdjustWindowRectEx(&probe, kProgressWindowStyle, FALSE, 0);
    const int spare = expected.width - (probe.right - probe.left);
    EXPECT_GE(spare, 0);
    EXPECT_EQ(client.right, 728 + spare);
    EXPECT_EQ(client.bottom, 63 + (expected.height - (probe.bottom - probe.top)));
    EXPECT_EQ(protocol.line_width(), 100);
  }
  EXPECT_EQ(protocol.font_unit(), kFontUnit);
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
  protocol.set_label("ミラー(全て)");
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

  if (const char* shot = std::getenv("BK_PROGRESS_SCREENSHOT")) {
    save_client_bmp(window(), shot);
  }

  // Counter: the path line is cleared to white and the progress line shown.
  protocol.request_counter();
  EXPECT_TRUE(pump_until(
      [&] { return pixel(window(), 2 * u + 99 * u + 2, 4 * u + u) == RGB(255, 255, 255); }));
  EXPECT_EQ(pixel(window(), bar_end - 5, bar_y), RGB(230, 230, 255)) << "only the frame again";
  EXPECT_EQ(pixel(window(), 30 * u + 49 * u + 3, u + u), background);

  protocol.set_idle();
  EXPECT_TRUE(protocol.release());
  display.close_window();
  display.stop_thread();
  EXPECT_FALSE(protocol.thread_running());
}

}  // namespace
}  // namespace bk::engine
