// The real countdown overlay under a real display: colours, cancel by click or close
// request, and one recorded power-off request when nobody cancels.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "endrun/countdown.h"
#include "endrun/runner_window_win32.h"
#include "endrun/shutdown_sequence_win32.h"
#include "platform/system.h"
#include "support/bitmap_info_win32.h"

namespace bk::endrun {
namespace {

constexpr int kUnit = 7;

RECT work_area() {
  RECT area = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

HWND wait_for_overlay() {
  for (int i = 0; i < 500; ++i) {
    HWND window = FindWindowA(kRunnerWindowClass, "");
    if (window != nullptr && IsWindowVisible(window)) return window;
    Sleep(10);
  }
  return nullptr;
}

COLORREF screen_pixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

// Light (white or anti-aliased white) pixels of the screen rectangle at (x, y), read in one
// copy so that the overlay is sampled while it counts.
int light_pixels(int x, int y, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = bktest::top_down_rgb32(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
  GdiFlush();
  int light = 0;
  const auto* pixel = static_cast<const unsigned char*>(bits);  // blue, green, red, unused
  for (int i = 0; i < width * height; ++i, pixel += 4) {
    if (pixel[0] > 100 && pixel[1] > 100 && pixel[2] > 100) ++light;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return light;
}

class CountdownOverlayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = register_runner_window_class(GetModuleHandleA(nullptr));
    ASSERT_TRUE(registered);
    requests_ = 0;
    platform::set_shutdown_recorder([this] { ++requests_; });
  }
  void TearDown() override { platform::set_shutdown_recorder(nullptr); }

  // Runs the sequence while `user` acts on the overlay from another thread.
  bool run_with(const std::function<void(HWND)>& user, double& seconds) {
    const RECT area = work_area();
    std::thread helper([&] {
      HWND overlay = wait_for_overlay();
      overlay_seen_ = overlay != nullptr;
      if (overlay != nullptr) user(overlay);
    });
    const auto start = std::chrono::steady_clock::now();
    const bool requested = run_shutdown_sequence(GetModuleHandleA(nullptr), kRunnerWindowClass,
                                                 area.right, area.bottom, kUnit);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    helper.join();
    return requested;
  }

  std::atomic<int> requests_{0};
  std::atomic<bool> overlay_seen_{false};
};

TEST_F(CountdownOverlayWindow, ShowsBlueWithRedNumberAndALeftClickCancels) {
  const RECT area = work_area();
  const CountdownLayout layout = countdown_layout(area.right, area.bottom, kUnit);
  COLORREF corner = 0, number = 0;
  // The message is 44 half-width cells of u pixels, 2u high.
  const int message_width = 44 * kUnit;
  int message_light = 0, below_message_light = 0, left_of_message_light = 0;
  double seconds = 0;
  std::chrono::steady_clock::time_point clicked;
  const bool requested = run_with(
      [&](HWND) {
        // A few steps drawn; the first use of the fonts in a fresh Wine prefix can take a
        // while, so wait for the message rather than a fixed time.
        for (int i = 0; i < 30; ++i) {
          Sleep(100);
          message_light =
              light_pixels(layout.message_x, layout.message_y, message_width, 2 * kUnit);
          if (i >= 3 && message_light > 20 * kUnit) break;
        }
        corner = screen_pixel(3, 3);
        number = screen_pixel(layout.number_x + 1, layout.number_y + 1);
        below_message_light =
            light_pixels(layout.message_x, layout.message_y + 3 * kUnit, message_width, 2 * kUnit);
        left_of_message_light =
            light_pixels(layout.message_x - 10 * kUnit, layout.message_y, 10 * kUnit, 2 * kUnit);
        SetCursorPos(area.right / 3, area.bottom / 3);
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        clicked = std::chrono::steady_clock::now();
        SendInput(2, click, sizeof(INPUT));
      },
      seconds);
  const double after_click =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
  EXPECT_TRUE(overlay_seen_);
  EXPECT_FALSE(requested);
  EXPECT_EQ(requests_, 0);
  // Well before the ten seconds of the countdown; Wine without a window manager spends
  // about 2 s destroying the overlay.
  EXPECT_LT(seconds, 7.0);
  EXPECT_LT(after_click, 4.0) << "the click did not end the countdown";
  EXPECT_EQ(corner, RGB(0, 0, 255));
  EXPECT_EQ(number, RGB(255, 0, 0));
  // White text on the blue fill, where the message belongs and nowhere beside it.
  EXPECT_GT(message_light, 20 * kUnit);
  EXPECT_EQ(below_message_light, 0);
  EXPECT_EQ(left_of_message_light, 0);
  EXPECT_EQ(FindWindowA(kRunnerWindowClass, ""), nullptr) << "overlay left behind";
}

TEST_F(CountdownOverlayWindow, ACloseRequestCancelsLikeAClick) {
  const std::function<void(HWND)> close_requests[] = {
      [](HWND overlay) { PostMessageA(overlay, WM_CLOSE, 0, 0); },
      [](HWND overlay) { PostMessageA(overlay, WM_SYSCOMMAND, SC_CLOSE, 0); },
  };
  for (const auto& close_request : close_requests) {
    double seconds = 0;
    const bool requested = run_with(
        [&](HWND overlay) {
          Sleep(300);
          close_request(overlay);
        },
        seconds);
    EXPECT_TRUE(overlay_seen_);
    EXPECT_FALSE(requested);
    EXPECT_EQ(requests_, 0);
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(FindWindowA(kRunnerWindowClass, ""), nullptr);
  }
}

TEST_F(CountdownOverlayWindow, WithoutCancelRequestsThePowerOffOnceAfterAboutTenSeconds) {
  double seconds = 0;
  const bool requested = run_with([](HWND) {}, seconds);
  EXPECT_TRUE(overlay_seen_);
  EXPECT_TRUE(requested);
  EXPECT_EQ(requests_, 1);
  EXPECT_GT(seconds, 9.5);
  EXPECT_LT(seconds, 20.0);
  EXPECT_EQ(FindWindowA(kRunnerWindowClass, ""), nullptr);
}

}  // namespace
}  // namespace bk::endrun
