// A small Windows helper for the end-to-end scripts: answers the message dialog, presses the
// progress window's abort button and clicks the countdown overlay with real mouse input, as
// a user would.
//
//   e2e_ui.exe dialog yes|no|ok|link|rename|close|hidden|wait [SECONDS]
//       press "はい", "いいえ", "了解", "連動化", "名前変更" or the close mark "×", type the
//       hidden key sequence, or only wait for the dialog; prints the dialog's size and each
//       button's caption and box in client coordinates first:
//         dialog W H
//         button CAPTION X Y WIDTH HEIGHT
//   e2e_ui.exe progress abort|wait [SECONDS]   print the progress window's outer rectangle
//                                              ("X Y WIDTH HEIGHT"), then press its " 中断 "
//                                              (abort) or leave it running (wait)
//   e2e_ui.exe overlay wait|click [SECONDS]    wait for the countdown overlay; click it
//   e2e_ui.exe message U LINE...               wait for the dialog and compare its text with
//                                              LINE... (as wrapped, one argument a line) drawn
//                                              in the dialog font of unit U, pixel for pixel,
//                                              and its height with that number of lines;
//                                              exit code 3 when it shows something else
//   e2e_ui.exe combo ID [SECONDS]              backup's home window: print the combo box ID's
//                                              screen rectangle ("rect X Y WIDTH HEIGHT"),
//                                              its selected index ("selected N", -1 for none)
//                                              and each entry in the box's order ("item TEXT")
//   e2e_ui.exe home close [SECONDS]            close backup's home window (WM_CLOSE)
//
// Exit code 0 when done, 1 when the window did not appear in time (default 20 s), 2 on a
// bad command line.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "dialog/hidden_sequence.h"

namespace {

constexpr char kDialogClass[] = "CmsgDialog";
constexpr char kRunnerClass[] = "　";

void click_at(int x, int y) {
  SetCursorPos(x - 1, y);
  Sleep(50);
  SetCursorPos(x, y);
  Sleep(50);
  INPUT input[3] = {};
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  input[0].type = INPUT_MOUSE;
  input[0].mi.dx = static_cast<LONG>((x * 65535LL) / (screen_w - 1));
  input[0].mi.dy = static_cast<LONG>((y * 65535LL) / (screen_h - 1));
  input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input[1].type = input[2].type = INPUT_MOUSE;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &input[0], sizeof(INPUT));
  Sleep(50);
  SendInput(2, &input[1], sizeof(INPUT));
}

HWND g_found = nullptr;

BOOL CALLBACK find_overlay(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // The overlay is the runner's popup without a caption; the progress window has one.
  if (std::strcmp(name, kRunnerClass) == 0 && IsWindowVisible(window) &&
      (style & WS_POPUP) != 0 && (style & WS_CAPTION) == 0) {
    g_found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK find_progress_window(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  if (std::strcmp(name, kRunnerClass) == 0 && IsWindowVisible(window) &&
      (style & WS_CAPTION) == WS_CAPTION) {
    g_found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK find_home_window(HWND window, LPARAM) {
  char name[16] = {};
  char title[16] = {};
  GetClassNameA(window, name, sizeof name);
  GetWindowTextA(window, title, sizeof title);
  if (std::strcmp(name, kRunnerClass) == 0 && IsWindowVisible(window) &&
      std::strcmp(title, "Sorvane") == 0) {
    g_found = window;
    return FALSE;
  }
  return TRUE;
}

enum class Wanted { kDialog, kProgressWindow, kOverlay, kHomeWindow };

HWND wait_for(Wanted wanted, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    HWND window = nullptr;
    if (wanted != Wanted::kDialog) {
      g_found = nullptr;
      EnumWindows(wanted == Wanted::kOverlay        ? find_overlay
                  : wanted == Wanted::kHomeWindow ? find_home_window
                                                  : find_progress_window,
                  0);
      window = g_found;
    } else {
      window = FindWindowA(kDialogClass, nullptr);
      if (window != nullptr && !IsWindowVisible(window)) window = nullptr;
    }
    if (window != nullptr) return window;
    Sleep(50);
  }
  return nullptr;
}

// Real key presses and releases of the keypad digits, to the dialog that has the focus.
void type_hidden_sequence() {
  for (int key : bk::dialog::kHiddenSequenceKeys) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = static_cast<WORD>(key);
    input[0].ki.wScan = input[1].ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    Sleep(50);
  }
}

void print_geometry(HWND dialog) {
  RECT frame;
  GetWindowRect(dialog, &frame);
  std::printf("dialog %ld %ld\n", frame.right - frame.left, frame.bottom - frame.top);
  for (HWND b = FindWindowExA(dialog, nullptr, "Button", nullptr); b != nullptr;
       b = FindWindowExA(dialog, b, "Button", nullptr)) {
    char caption[64] = {};
    GetWindowTextA(b, caption, sizeof caption);
    RECT r;
    GetWindowRect(b, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    std::printf("button %s %ld %ld %ld %ld\n", caption, r.left, r.top, r.right - r.left,
                r.bottom - r.top);
  }
  std::fflush(stdout);
}

int answer_dialog(const char* answer, int seconds) {
  HWND dialog = wait_for(Wanted::kDialog, seconds);
  if (dialog == nullptr) return 1;
  Sleep(300);  // buttons and pointer placement are done right after creation
  print_geometry(dialog);
  RECT frame;
  GetWindowRect(dialog, &frame);
  if (std::strcmp(answer, "wait") == 0) return 0;
  if (std::strcmp(answer, "hidden") == 0) {
    type_hidden_sequence();
    return 0;
  }
  if (std::strcmp(answer, "close") == 0) {
    click_at(frame.right - 3, frame.top + 3);
    return 0;
  }
  const char* caption = std::strcmp(answer, "yes") == 0      ? "はい"
                        : std::strcmp(answer, "ok") == 0     ? "了解"
                        : std::strcmp(answer, "link") == 0   ? "連動化"
                        : std::strcmp(answer, "rename") == 0 ? "名前変更"
                                                             : "いいえ";
  HWND button = FindWindowExA(dialog, nullptr, "Button", caption);
  if (button == nullptr) return 1;
  RECT rect;
  GetWindowRect(button, &rect);
  click_at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  return 0;
}

// Entries are read with the W messages (Wine passes string messages between processes as
// Unicode) and printed in code page 932, as the other answers are.
int combo_contents(int id, int seconds) {
  HWND home = wait_for(Wanted::kHomeWindow, seconds);
  if (home == nullptr) return 1;
  HWND box = GetDlgItem(home, id);
  if (box == nullptr) return 1;
  RECT r;
  GetWindowRect(box, &r);
  std::printf("rect %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  std::printf("selected %ld\n", static_cast<long>(SendMessageW(box, CB_GETCURSEL, 0, 0)));
  const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, i, 0);
    if (length < 0) continue;
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
    char text[2048] = {};
    WideCharToMultiByte(932, 0, wide.c_str(), -1, text, sizeof text, nullptr, nullptr);
    std::printf("item %s\n", text);
  }
  std::fflush(stdout);
  return 0;
}

int progress_window(bool abort, int seconds) {
  HWND window = wait_for(Wanted::kProgressWindow, seconds);
  if (window == nullptr) return 1;
  RECT outer;
  GetWindowRect(window, &outer);
  std::printf("%ld %ld %ld %ld\n", static_cast<long>(outer.left), static_cast<long>(outer.top),
              static_cast<long>(outer.right - outer.left),
              static_cast<long>(outer.bottom - outer.top));
  std::fflush(stdout);
  if (!abort) return 0;
  HWND button = FindWindowExA(window, nullptr, "Button", " 中断 ");
  if (button == nullptr) return 1;
  // The run clears the abort flag when its first list starts, just after the window opens.
  Sleep(500);
  RECT rect;
  GetWindowRect(button, &rect);
  click_at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  return 0;
}

// The pixels of the w x h `bitmap`, no longer selected into `memory`: 32-bit values without
// their top byte, row by row. Frees the bitmap, `memory` and the `screen` DC.
std::vector<std::uint32_t> read_and_free(HDC screen, HDC memory, HBITMAP bitmap, int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  GetDIBits(memory, bitmap, 0, h, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// Pixels of a w x h area of the screen at (x, y), or of `text` drawn there in `font` on
// `background`: 32-bit values, row by row.
std::vector<std::uint32_t> screen_pixels(int x, int y, int w, int h) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, x, y, SRCCOPY);
  SelectObject(memory, old);
  return read_and_free(screen, memory, bitmap, w, h);
}

std::vector<std::uint32_t> text_pixels(const char* text, HFONT font, COLORREF background, int w,
                                       int h) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  HGDIOBJ old_font = SelectObject(memory, font);
  SetBkMode(memory, OPAQUE);
  SetBkColor(memory, background);
  SetTextColor(memory, RGB(0, 0, 0));
  TextOutA(memory, 0, 0, text, static_cast<int>(std::strlen(text)));
  SelectObject(memory, old_font);
  SelectObject(memory, old_bitmap);
  return read_and_free(screen, memory, bitmap, w, h);
}

// The dialog's lines: "MS ゴシック" 2u x u, weight 400, black on the panel colour, at x = 10,
// the first at y = trunc(1.5u), each next trunc(2.6u) below the one before (single precision).
int check_message(int u, int line_count, char** lines, int seconds) {
  HWND dialog = wait_for(Wanted::kDialog, seconds);
  if (dialog == nullptr) return 1;
  Sleep(400);
  RECT frame;
  GetWindowRect(dialog, &frame);
  const int height = frame.bottom - frame.top;
  const int wanted_height =
      static_cast<int>(static_cast<float>(u) * 2.7f * static_cast<float>(line_count)) + 7 * u;
  int status = 0;
  if (height != wanted_height) {
    std::printf("dialog height %d, not %d for %d lines\n", height, wanted_height, line_count);
    status = 3;
  }
  HFONT font = CreateFontA(2 * u, u, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH,
                           "MS ゴシック");
  const COLORREF panel = RGB(230, 230, 255);
  float y = static_cast<float>(static_cast<int>(1.5f * static_cast<float>(u)));
  for (int i = 0; i < line_count; ++i) {
    const int w = static_cast<int>(std::strlen(lines[i])) * u;
    if (w > 0) {
      const int top = static_cast<int>(y);
      const auto shown = screen_pixels(frame.left + 10, frame.top + top, w, 2 * u);
      const auto wanted = text_pixels(lines[i], font, panel, w, 2 * u);
      int differing = 0;
      for (std::size_t p = 0; p < shown.size(); ++p) differing += shown[p] != wanted[p];
      if (differing != 0) {
        std::printf("line %d differs in %d pixels: %s\n", i + 1, differing, lines[i]);
        status = 3;
      }
    }
    y = static_cast<float>(static_cast<int>(y + 2.6f * static_cast<float>(u)));
  }
  DeleteObject(font);
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "message") == 0) {
    return check_message(std::atoi(argv[2]), argc - 3, argv + 3, 20);
  }
  if (argc < 3) return 2;
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 20;
  if (std::strcmp(argv[1], "dialog") == 0) {
    if (std::strcmp(argv[2], "yes") != 0 && std::strcmp(argv[2], "no") != 0 &&
        std::strcmp(argv[2], "close") != 0 && std::strcmp(argv[2], "hidden") != 0 &&
        std::strcmp(argv[2], "wait") != 0 && std::strcmp(argv[2], "ok") != 0 &&
        std::strcmp(argv[2], "link") != 0 && std::strcmp(argv[2], "rename") != 0) {
      return 2;
    }
    return answer_dialog(argv[2], seconds);
  }
  if (std::strcmp(argv[1], "progress") == 0) {
    const bool abort = std::strcmp(argv[2], "abort") == 0;
    if (!abort && std::strcmp(argv[2], "wait") != 0) return 2;
    return progress_window(abort, seconds);
  }
  if (std::strcmp(argv[1], "combo") == 0) return combo_contents(std::atoi(argv[2]), seconds);
  if (std::strcmp(argv[1], "home") == 0) {
    if (std::strcmp(argv[2], "close") != 0) return 2;
    HWND home = wait_for(Wanted::kHomeWindow, seconds);
    if (home == nullptr) return 1;
    PostMessageA(home, WM_CLOSE, 0, 0);
    return 0;
  }
  if (std::strcmp(argv[1], "overlay") == 0) {
    HWND overlay = wait_for(Wanted::kOverlay, seconds);
    if (overlay == nullptr) return 1;
    if (std::strcmp(argv[2], "click") == 0) {
      click_at(GetSystemMetrics(SM_CXSCREEN) / 3, GetSystemMetrics(SM_CYSCREEN) / 3);
    }
    return 0;
  }
  return 2;
}
