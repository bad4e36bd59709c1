// The real message dialog under a display: answered from a helper thread that finds the
// window class CmsgDialog, reads its geometry and controls, and presses, clicks or types.
#include "dialog/message_dialog_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dialog/dialog_geometry.h"
#include "dialog/dialog_texts.h"
#include "dialog/hidden_sequence.h"

namespace {

using namespace bk::dialog;

// Copied out while the dialog is open, since the windows are gone by the time the test compares.
// An id of -1 and a zeroed font mean the value was not read.
struct ButtonSeen {
  std::string caption;
  int id = -1;
  RECT client = {};  // in the dialog's client coordinates
  LOGFONTA font = {};
};

// What the helper thread saw of the open dialog.
struct Seen {
  bool found = false;
  RECT window = {};
  LONG style = 0;
  LONG ex_style = 0;
  POINT cursor = {};
  std::vector<ButtonSeen> buttons;
  int dialogs = 0;
};

RECT work_area() {
  RECT r = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// EnumWindows callback: `counter` carries the address of an int in open_dialogs. Returning TRUE
// keeps the enumeration going, so a second dialog would be counted too. Hidden windows of the
// class do not count.
BOOL CALLBACK count_dialog(HWND window, LPARAM counter) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == kWindowClass && IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

int open_dialogs() {
  int n = 0;
  EnumWindows(count_dialog, reinterpret_cast<LPARAM>(&n));
  return n;
}

// Waits until the dialog is in its modal loop (a sent message is only taken there).
HWND wait_for_dialog() {
  // Up to 500 tries 10 ms apart, so about five seconds when no window turns up. A visible window
  // alone is not enough: the WM_NULL, which does nothing itself, must also be answered, which
  // shows that the owning thread is taking messages.
  for (int i = 0; i < 500; ++i) {
    HWND dialog = FindWindowA(kWindowClass, nullptr);
    if (dialog && IsWindowVisible(dialog)) {
      DWORD_PTR ignored = 0;
      if (SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored)) return dialog;
    }
    Sleep(10);
  }
  return nullptr;
}

// Runs on the helper thread, so the caption and font queries are messages that the dialog's thread
// answers from its loop; call it after wait_for_dialog. It reads the pointer before the test acts,
// so `cursor` shows where opening the dialog left it. Buttons are listed in z-order, and the tests
// rely on the left one coming first.
Seen observe(HWND dialog) {
  Seen seen;
  seen.found = true;
  GetWindowRect(dialog, &seen.window);
  seen.style = GetWindowLongA(dialog, GWL_STYLE);
  seen.ex_style = GetWindowLongA(dialog, GWL_EXSTYLE);
  GetCursorPos(&seen.cursor);
  for (HWND child = FindWindowExA(dialog, nullptr, "Button", nullptr); child;
       child = FindWindowExA(dialog, child, "Button", nullptr)) {
    ButtonSeen b;
    char caption[64] = {};
    GetWindowTextA(child, caption, sizeof caption);
    b.caption = caption;
    b.id = GetDlgCtrlID(child);
    GetWindowRect(child, &b.client);
    // A RECT is laid out as two POINTs, so a count of 2 converts both corners from screen
    // coordinates (the null window) to the dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b.client), 2);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0));
    // WM_GETFONT gives null for a control that uses the system font; `font` then stays zeroed.
    if (font) GetObjectA(font, sizeof b.font, &b.font);
    seen.buttons.push_back(b);
  }
  seen.dialogs = open_dialogs();
  return seen;
}

using Action = std::function<void(HWND dialog)>;

// Opens the dialog on this thread while a helper thread observes it and then acts on it.
// If no dialog appears, the helper ends the wait with a quit message so the test fails, not hangs.
int run_dialog(const std::string& text, int mode, int unit, Seen* seen, const Action& act,
               PointerPlacement pointer = PointerPlacement::kMove) {
  // Taken here because inside the lambda the same call would give the helper's own id, and the
  // quit message would go to the wrong thread.
  const DWORD ui_thread = GetCurrentThreadId();
  std::thread helper([&] {
    HWND dialog = wait_for_dialog();
    if (!dialog) {
      PostThreadMessageA(ui_thread, WM_QUIT, 0, 0);
      return;
    }
    *seen = observe(dialog);
    // The action runs on the helper thread while show_message blocks below. It has to bring the
    // dialog to an end, or show_message does not return.
    act(dialog);
  });
  const int result = show_message(text, mode, unit, pointer);
  // The join comes before anything is read: `seen` and the variables captured by `act` are written
  // by the helper without a lock, and the action may still be running just after the dialog has
  // closed.
  helper.join();
  // Removes a quit message left in this thread's queue, whether posted by the helper or posted
  // again by the dialog. Left there, it would end the next test's dialog at once.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return result;
}

// Finds the button by its exact caption, so a wrong caption fails here. SendMessage returns once
// the dialog's thread has handled the click. The function returns void because ASSERT_NE needs
// that, and a failure leaves only this function.
void press(HWND dialog, const char* caption) {
  HWND button = FindWindowExA(dialog, nullptr, "Button", caption);
  ASSERT_NE(button, nullptr) << caption;
  SendMessageA(button, BM_CLICK, 0, 0);
}

// Real input: move to the screen point, press and release the left button.
void click_at(int x, int y) {
  // Absolute mouse input runs from 0 to 65535 across the screen, whatever its size. Adding half
  // the divisor rounds to the nearest step: on a screen 1024 wide, sw is 1023 and x = 512 gives
  // (33553920 + 511) / 1023 = 32800.
  const int sw = GetSystemMetrics(SM_CXSCREEN) - 1;
  const int sh = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT in[3] = {};
  for (INPUT& i : in) i.type = INPUT_MOUSE;
  in[0].mi.dx = (x * 65535 + sw / 2) / sw;
  in[0].mi.dy = (y * 65535 + sh / 2) / sh;
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  // The move goes first and alone, with a pause for the window to notice the pointer. Press and
  // release then go in one call, so no other input can come between them.
  SendInput(1, &in[0], sizeof(INPUT));
  Sleep(100);
  SendInput(2, &in[1], sizeof(INPUT));
}

// Under Wine the first SetCursorPos of a process is lost until the display connection is up;
// taking the screen's drawing context brings it up.
void put_pointer(int x, int y) {
  ReleaseDC(nullptr, GetDC(nullptr));
  SetCursorPos(x, y);
}

void expect_rect(const RECT& r, int x, int y, int w, int h, const std::string& what) {
  EXPECT_EQ(r.left, x) << what;
  EXPECT_EQ(r.top, y) << what;
  EXPECT_EQ(r.right - r.left, w) << what;
  EXPECT_EQ(r.bottom - r.top, h) << what;
}

// Checks size, centring, styles, buttons, font and pointer for a short text at unit 7. Both halves
// of the centring are truncated separately: on a 1024 x 768 work area, x = 512 - 115 = 397,
// whereas (1024 - 231) / 2 would give 396, and y = 384 - 33 = 351.
TEST(MessageDialogWindow, QuestionAbcAtUnitSevenHasThePartsGeometry) {
  Seen seen;
  const int result = run_dialog("ABC", kQuestionMode, 7, &seen, [](HWND d) { press(d, kYesCaption); });
  EXPECT_EQ(result, kFirstButton);
  ASSERT_TRUE(seen.found);
  const RECT work = work_area();
  const int x = work.right / 2 - 231 / 2;
  const int y = work.bottom / 2 - 67 / 2;
  expect_rect(seen.window, x, y, 231, 67, "dialog");
  EXPECT_TRUE(seen.style & WS_POPUP);
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so this also fails for a window
  // with just a thin border.
  EXPECT_FALSE(seen.style & WS_CAPTION);
  EXPECT_TRUE(seen.ex_style & WS_EX_TOPMOST);
  ASSERT_EQ(seen.buttons.size(), 2u);
  EXPECT_EQ(seen.buttons[0].caption, kYesCaption);
  EXPECT_EQ(seen.buttons[0].id, 0);
  expect_rect(seen.buttons[0].client, 40, 34, 60, 21, "yes");
  EXPECT_EQ(seen.buttons[1].caption, kNoCaption);
  EXPECT_EQ(seen.buttons[1].id, 1);
  expect_rect(seen.buttons[1].client, 122, 34, 60, 21, "no");
  // A positive lfHeight is the height of the character cell: two units high and one unit wide, 14
  // by 7.
  EXPECT_EQ(seen.buttons[0].font.lfHeight, 14);
  EXPECT_EQ(seen.buttons[0].font.lfWidth, 7);
  EXPECT_EQ(seen.buttons[0].font.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_STREQ(seen.buttons[0].font.lfFaceName, kFontFace);
  // The pointer lands in the gap between the buttons: yes ends at 40 + 60 = 100 and no starts at
  // 122, so 108 rests on neither.
  EXPECT_EQ(seen.cursor.x, x + 108);
  EXPECT_EQ(seen.cursor.y, y + 32);
  EXPECT_EQ(seen.dialogs, 1);
  EXPECT_EQ(FindWindowA(kWindowClass, nullptr), nullptr) << "the dialog is gone after the answer";
  EXPECT_EQ(last_message(), "ABC");
}

// Each row opens a new dialog, presses the button with that caption and compares the answer. The
// button count also catches a mode that shows a button too many. Unit 6 here shows that the
// answers do not hang on the unit used elsewhere.
TEST(MessageDialogWindow, EveryButtonAnswersItsValue) {
  struct Case {
    int mode;
    const char* caption;
    int expected;
    int buttons;
  };
  const Case cases[] = {
      {kPlainMode, kOkCaption, kPlainAnswer, 1},
      {kQuestionMode, kYesCaption, kFirstButton, 2},
      {kQuestionMode, kNoCaption, kSecondButton, 2},
      {kLinkOrRenameMode, kLinkCaption, kFirstButton, 2},
      {kLinkOrRenameMode, kRenameCaption, kSecondButton, 2},
  };
  for (const Case& c : cases) {
    Seen seen;
    const int result = run_dialog("連動先にしますか？", c.mode, 6, &seen,
                                  [&](HWND d) { press(d, c.caption); });
    EXPECT_EQ(result, c.expected) << c.caption;
    EXPECT_EQ(static_cast<int>(seen.buttons.size()), c.buttons) << c.caption;
  }
}

// With a single button the pointer goes to its middle: 84 + 60 / 2 = 114 across and 34 + 21 / 2 =
// 44 down.
TEST(MessageDialogWindow, PlainModePlacesThePointerOnItsButton) {
  Seen seen;
  const int result = run_dialog("ABC", kPlainMode, 7, &seen, [](HWND d) { press(d, kOkCaption); });
  EXPECT_EQ(result, kPlainAnswer);
  ASSERT_EQ(seen.buttons.size(), 1u);
  expect_rect(seen.buttons[0].client, 84, 34, 60, 21, "ok");
  EXPECT_EQ(seen.cursor.x, seen.window.left + 114);
  EXPECT_EQ(seen.cursor.y, seen.window.top + 44);
}

// The pointer again falls in the gap, since link ends at 45 + 56 = 101 and rename starts at 122.
// At 25 down it is also above the buttons, which start at 34.
TEST(MessageDialogWindow, LinkOrRenameGeometryAndPointer) {
  Seen seen;
  run_dialog("ABC", kLinkOrRenameMode, 7, &seen, [](HWND d) { press(d, kRenameCaption); });
  ASSERT_EQ(seen.buttons.size(), 2u);
  expect_rect(seen.buttons[0].client, 45, 34, 56, 21, "link");
  expect_rect(seen.buttons[1].client, 122, 34, 70, 21, "rename");
  EXPECT_EQ(seen.cursor.x, seen.window.left + 108);
  EXPECT_EQ(seen.cursor.y, seen.window.top + 25);
}

TEST(MessageDialogWindow, QuestionWithoutPointerPlacementLeavesThePointer) {
  // A known spot near the screen corner, set before the dialog opens, so that a placement by the
  // dialog would show up as a different position in `seen.cursor`.
  put_pointer(7, 9);
  Seen seen;
  const int result = run_dialog("ABC", kQuestionMode, 7, &seen, [](HWND d) { press(d, kNoCaption); },
                                PointerPlacement::kKeep);
  EXPECT_EQ(result, kSecondButton);
  EXPECT_EQ(seen.cursor.x, 7);
  EXPECT_EQ(seen.cursor.y, 9);
}

// Uses real mouse input, so the dialog has to work out from the position that the press is on the
// close mark. At unit 7 and width 231 the zone is 210 < x < 231 and 0 < y < 21, and the click is
// at (221, 10). Plain mode gives its usual answer even when closed this way.
TEST(MessageDialogWindow, CloseMarkClickClosesEachMode) {
  struct Case {
    int mode;
    int expected;
  };
  const Case cases[] = {{kPlainMode, kPlainAnswer},
                        {kQuestionMode, kClosed},
                        {kLinkOrRenameMode, kClosed}};
  for (const Case& c : cases) {
    Seen seen;
    const int result = run_dialog("ABC", c.mode, 7, &seen, [](HWND d) {
      RECT r;
      GetWindowRect(d, &r);
      // W - 3u < x < W and 0 < y < 3u: the middle of the zone.
      click_at(r.right - 10, r.top + 10);
    });
    EXPECT_EQ(result, c.expected) << c.mode;
    EXPECT_EQ(FindWindowA(kWindowClass, nullptr), nullptr);
  }
}

// The request is posted here, so the dialog's loop fetches it like any other message; the next
// test covers a request that is sent.
TEST(MessageDialogWindow, SystemCloseRequestAnswersClosed) {
  Seen seen;
  EXPECT_EQ(run_dialog("ABC", kQuestionMode, 7, &seen,
                       [](HWND d) { PostMessageA(d, WM_CLOSE, 0, 0); }),
            kClosed);
  EXPECT_EQ(run_dialog("ABC", kPlainMode, 7, &seen, [](HWND d) { PostMessageA(d, WM_CLOSE, 0, 0); }),
            kPlainAnswer);
}

// A close request sent from another thread or program (as the system does when it ends
// programs) is handled inside the wait for a message; the dialog must still return.
TEST(MessageDialogWindow, CloseRequestSentFromAnotherThreadEndsTheWait) {
  // Calls show_message directly instead of run_dialog, because the helper has to find out whether
  // the call came back.
  for (int mode : {kQuestionMode, kPlainMode}) {
    const DWORD ui_thread = GetCurrentThreadId();
    // Atomic because this thread writes it while the helper polls it. `stuck` can be a plain bool,
    // as it is read only after the join.
    std::atomic<bool> returned{false};
    bool stuck = false;
    std::thread helper([&] {
      HWND dialog = wait_for_dialog();
      if (dialog) SendMessageA(dialog, WM_CLOSE, 0, 0);
      // Gives the dialog about three seconds (300 x 10 ms) to return. After that the helper
      // records the failure and posts a quit message, so the test reports it and does not hang.
      for (int i = 0; i < 300 && !returned; ++i) Sleep(10);
      if (!returned) {
        stuck = true;
        PostThreadMessageA(ui_thread, WM_QUIT, 0, 0);
      }
    });
    const int result = show_message("ABC", mode, 7);
    // Must be set before the join: otherwise the helper would wait out its three seconds and
    // report a dialog that had returned as stuck.
    returned = true;
    helper.join();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    EXPECT_FALSE(stuck) << mode << ": the dialog kept waiting after its window was closed";
    EXPECT_EQ(result, mode == kPlainMode ? kPlainAnswer : kClosed) << mode;
    EXPECT_EQ(FindWindowA(kWindowClass, nullptr), nullptr) << mode;
  }
}

// Presses on the body, drags in five steps and releases, then checks that the window followed the
// pointer and still takes an answer.
TEST(MessageDialogWindow, PressOnTheBodyDragsInsteadOfClosing) {
  Seen seen;
  RECT moved = {};
  bool still_open = false;
  const int result = run_dialog("ドラッグで移動できます", kQuestionMode, 7, &seen, [&](HWND d) {
    RECT r;
    GetWindowRect(d, &r);
    const int sw = GetSystemMetrics(SM_CXSCREEN) - 1;
    const int sh = GetSystemMetrics(SM_CYSCREEN) - 1;
    // Each event carries its position along with the button flag, so press and release happen
    // exactly at the given point. The pause lets the dialog handle one step before the next
    // arrives.
    auto at = [&](int x, int y, DWORD flags) {
      INPUT in = {};
      in.type = INPUT_MOUSE;
      in.mi.dx = (x * 65535 + sw / 2) / sw;
      in.mi.dy = (y * 65535 + sh / 2) / sh;
      in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
      SendInput(1, &in, sizeof in);
      Sleep(60);
    };
    // A point on the body near the top left, well away from the close zone at the right edge.
    const int x0 = r.left + 20, y0 = r.top + 8;
    at(x0, y0, 0);
    at(x0, y0, MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 5; ++step) at(x0 + 8 * step, y0 + 6 * step, 0);
    // Released where the last step ended, 5 x 8 = 40 across and 5 x 6 = 30 down, which is the
    // distance the window must have moved.
    at(x0 + 40, y0 + 30, MOUSEEVENTF_LEFTUP);
    Sleep(100);
    // Read before the yes button is pressed, because that press closes the dialog in any case.
    still_open = IsWindow(d) && IsWindowVisible(d);
    GetWindowRect(d, &moved);
    press(d, kYesCaption);
  });
  EXPECT_TRUE(still_open);
  EXPECT_EQ(result, kFirstButton);
  EXPECT_EQ(moved.left - seen.window.left, 40);
  EXPECT_EQ(moved.top - seen.window.top, 30);
}

// Posts key releases straight to the dialog; messages posted from one thread to another keep their
// order. The full sequence ends the two-button modes with their own answer, while plain mode still
// gives its usual one.
TEST(MessageDialogWindow, HiddenKeySequenceAnswersSeven) {
  auto type_sequence = [](HWND d, bool with_slip) {
    PostMessageA(d, WM_KEYUP, 'X', 0);  // start from the beginning whatever came before
    for (int i = 0; i < kHiddenSequenceLength; ++i) {
      // With a slip, four right keys (0 to 3) are followed by a wrong one and then by the whole
      // sequence, which completes only if the wrong key set the position back to the start.
      if (with_slip && i == 4) {
        // A wrong key in the middle: the sequence must start again.
        PostMessageA(d, WM_KEYUP, 'Q', 0);
        for (int j = 0; j < kHiddenSequenceLength; ++j)
          PostMessageA(d, WM_KEYUP, kHiddenSequenceKeys[j], 0);
        return;
      }
      PostMessageA(d, WM_KEYUP, kHiddenSequenceKeys[i], 0);
    }
  };
  Seen seen;
  EXPECT_EQ(run_dialog("ABC", kQuestionMode, 7, &seen, [&](HWND d) { type_sequence(d, false); }),
            kHiddenSequence);
  EXPECT_EQ(run_dialog("ABC", kLinkOrRenameMode, 7, &seen, [&](HWND d) { type_sequence(d, true); }),
            kHiddenSequence);
  EXPECT_EQ(run_dialog("ABC", kPlainMode, 7, &seen, [&](HWND d) { type_sequence(d, false); }),
            kPlainAnswer);

  // Seven right keys and nothing else leave the dialog waiting.
  bool waiting = false;
  EXPECT_EQ(run_dialog("ABC", kQuestionMode, 7, &seen, [&](HWND d) {
              PostMessageA(d, WM_KEYUP, 'X', 0);
              for (int i = 0; i < kHiddenSequenceLength - 1; ++i)
                PostMessageA(d, WM_KEYUP, kHiddenSequenceKeys[i], 0);
              DWORD_PTR ignored;
              // A sent message is taken ahead of posted ones, so its answer does not prove that
              // the seven keys were handled; the sleep after it leaves time for them.
              SendMessageTimeoutA(d, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
              Sleep(200);
              waiting = IsWindowVisible(d);
              press(d, kNoCaption);
            }),
            kSecondButton);
  EXPECT_TRUE(waiting);
}

// Hint mode has no button and ends once the pointer has moved. The pointer is parked at (3, 3)
// first, so the position seen on opening proves that the dialog left it there.
TEST(MessageDialogWindow, HintModeEndsWhenThePointerMoves) {
  put_pointer(3, 3);
  Seen seen;
  const int result = run_dialog("ヒント", kHintMode, 7, &seen, [](HWND d) {
    SetCursorPos(50, 60);
    PostMessageA(d, WM_NULL, 0, 0);  // the loop looks at the pointer after each message
  });
  EXPECT_EQ(result, kFirstButton);
  EXPECT_TRUE(seen.buttons.empty());
  EXPECT_EQ(seen.cursor.x, 3) << "the hint mode does not move the pointer";
  EXPECT_EQ(seen.cursor.y, 3);
  // "ヒント" is 6 bytes: W = trunc(4.3u) * u + 3u, H = trunc(2.7u) + 7u.
  EXPECT_EQ(seen.window.right - seen.window.left, 231);
  // At u = 7, trunc(18.9) = 18 and 18 + 49 = 67; the width is trunc(30.1) = 30, times 7, plus 21 =
  // 231.
  EXPECT_EQ(seen.window.bottom - seen.window.top, 67);
}

// Lines hold at most 70 bytes: 75 letters break into 70 and 5. The kanji takes two bytes, so after
// 69 letters it would reach 71 and moves whole to the next line without being split.
TEST(MessageDialogWindow, LongLinesAreWrappedAndSized) {
  Seen seen;
  const std::string text = std::string(75, 'a') + "\n" + std::string(69, 'b') + "鏡";
  run_dialog(text, kPlainMode, 7, &seen, [](HWND d) { press(d, kOkCaption); });
  EXPECT_EQ(last_message(),
            std::string(70, 'a') + "\n" + std::string(5, 'a') + "\n" + std::string(69, 'b') + "\n" + "鏡");
  // The explicit LF counts for its line, so "鏡" goes to a fourth line: L = 4, m = 70.
  EXPECT_EQ(seen.window.right - seen.window.left, 70 * 7 + 21);
  // 75 is 2.7 x 7 x 4 lines = 75.6, truncated once after multiplying; truncating each line to 18
  // first would give 72. The fixed part is 7 x 7 = 49.
  EXPECT_EQ(seen.window.bottom - seen.window.top, 75 + 49);
}

// A second window of the thread; its handler tries to open a second dialog.
struct Bystander {
  int nested_result = -5;
  int messages = 0;
  // Starts at -5 so that a value never read cannot pass for the expected 0.
  int bound_while_waiting = -5;
  int* bound = nullptr;
};
// A window procedure gets no test data, so it reaches the record through this global. It must be
// set before a WM_APP message can arrive, as the handlers use it unchecked.
Bystander* g_bystander = nullptr;

LRESULT CALLBACK bystander_procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_APP) {
    ++g_bystander->messages;
    // Read before the nested show_message, so the value is the one the first dialog keeps while it
    // waits.
    if (g_bystander->bound) g_bystander->bound_while_waiting = *g_bystander->bound;
    g_bystander->nested_result = show_message("二つ目", kQuestionMode, 7);
    return 0;
  }
  if (m == WM_APP + 1) {
    ++g_bystander->messages;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// While the first dialog waits, another window of the same thread gets one posted and one sent
// message, and its handler for the sent one asks for a second dialog. That request must be refused
// at once, without touching the first dialog, its text or the bound variable.
TEST(MessageDialogWindow, OtherWindowsStayAliveAndASecondDialogIsRefused) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = bystander_procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "DialogTestBystander";
  RegisterClassA(&wc);
  HWND other = CreateWindowExA(0, wc.lpszClassName, "bystander", WS_OVERLAPPED, 0, 0, 100, 100,
                               nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(other, nullptr);
  Bystander by;
  // Starts at -1, so the 0 seen during the wait must have been written by show_message.
  int command_value = -1;
  by.bound = &command_value;
  g_bystander = &by;
  bind_result_variable(&command_value);

  Seen seen;
  int dialogs_during = 0;
  HWND first = nullptr, still = nullptr;
  const int result = run_dialog("一つ目", kQuestionMode, 7, &seen, [&](HWND d) {
    first = d;
    PostMessageA(other, WM_APP + 1, 0, 0);
    // Blocks the helper until the nested show_message has returned, so the count and the lookup
    // below describe the state after the refusal.
    SendMessageA(other, WM_APP, 0, 0);  // handled by the dialog's loop, on the dialog's thread
    dialogs_during = open_dialogs();
    still = FindWindowA(kWindowClass, nullptr);
    press(d, kYesCaption);
  });
  // Both pointers refer to locals of this test and must be cleared before it ends, or a later
  // dialog would write its answer into a dead stack frame.
  bind_result_variable(nullptr);
  g_bystander = nullptr;
  DestroyWindow(other);

  EXPECT_EQ(result, kFirstButton);
  EXPECT_EQ(by.nested_result, kClosed);
  EXPECT_EQ(by.messages, 2);
  EXPECT_EQ(dialogs_during, 1);
  EXPECT_EQ(still, first);
  EXPECT_EQ(by.bound_while_waiting, 0) << "the bound variable reads 0 while the dialog waits";
  EXPECT_EQ(command_value, kFirstButton);
  EXPECT_EQ(last_message(), "一つ目") << "the refused dialog left the buffer alone";
}

// Calls show_message directly, since run_dialog would remove the very quit message this test looks
// for. The exit code 42 must survive the dialog, so that the program's own loop still learns that
// it has to end.
TEST(MessageDialogWindow, QuitMessageEndsTheDialogAsClosedAndIsPostedAgain) {
  const DWORD ui_thread = GetCurrentThreadId();
  std::thread helper([&] {
    if (wait_for_dialog()) PostThreadMessageA(ui_thread, WM_QUIT, 42, 0);
  });
  const int result = show_message("ABC", kQuestionMode, 7);
  helper.join();
  EXPECT_EQ(result, kClosed);
  EXPECT_EQ(FindWindowA(kWindowClass, nullptr), nullptr);
  MSG msg = {};
  // PM_REMOVE also takes the message out of the queue, so it cannot end the dialog of the next
  // test.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 42u);
}

HHOOK g_refuse_hook = nullptr;

// Thread hook that lets window creation fail: a nonzero return for HCBT_CREATEWND makes
// CreateWindowEx give null. Other windows and hook codes pass on to the next hook.
LRESULT CALLBACK refuse_dialog_window(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND) {
    const CBT_CREATEWNDA* create = reinterpret_cast<CBT_CREATEWNDA*>(lp);
    const LPCSTR name = create->lpcs->lpszClass;
    // The class may be given as an atom instead of a string pointer. That has to be ruled out
    // first, because building a string from an atom would read an invalid address.
    if (!IS_INTRESOURCE(name) && std::string(name) == kWindowClass) return 1;
  }
  return CallNextHookEx(g_refuse_hook, code, wp, lp);
}

TEST(MessageDialogWindow, WindowThatCannotBeCreatedAnswersClosed) {
  g_refuse_hook = SetWindowsHookExA(WH_CBT, refuse_dialog_window, nullptr, GetCurrentThreadId());
  ASSERT_NE(g_refuse_hook, nullptr);
  // No helper thread is needed: with the window refused, show_message has to return by itself.
  // Plain mode keeps its single answer even then.
  const int question = show_message("ABC", kQuestionMode, 7);
  const int plain = show_message("ABC", kPlainMode, 7);
  // Must come before the last dialog of this test, which the hook would refuse as well.
  UnhookWindowsHookEx(g_refuse_hook);
  EXPECT_EQ(question, kClosed);
  EXPECT_EQ(plain, kPlainAnswer);
  // The guard was released: the next dialog opens normally.
  Seen seen;
  EXPECT_EQ(run_dialog("ABC", kQuestionMode, 7, &seen, [](HWND d) { press(d, kYesCaption); }),
            kFirstButton);
  EXPECT_TRUE(seen.found);
}

// Reads colours from the screen while the dialog is open: one point in the border, one on the
// panel above the buttons, and the close mark's corner, 3u by 2u = 21 by 14 pixels. The mark needs
// only more than five pure red pixels, so its exact shape does not matter.
TEST(MessageDialogWindow, PaintsPanelBackgroundAndRedCloseMark) {
  Seen seen;
  COLORREF border = 0, panel = 0;
  int red = 0;
  run_dialog("ABC", kQuestionMode, 7, &seen, [&](HWND d) {
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    DWORD_PTR ignored;
    SendMessageTimeoutA(d, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
    // The answered WM_NULL shows that the dialog's thread is responding; the pause gives the
    // display time to show what was painted.
    Sleep(200);
    RECT r;
    GetWindowRect(d, &r);
    HDC screen = GetDC(nullptr);
    border = GetPixel(screen, r.left + 2, r.top + 2);
    panel = GetPixel(screen, r.left + 60, r.top + 25);
    for (int x = r.right - 21; x < r.right; ++x)
      for (int y = r.top; y < r.top + 14; ++y)
        if (GetPixel(screen, x, y) == RGB(255, 0, 0)) ++red;
    ReleaseDC(nullptr, screen);
    press(d, kYesCaption);
  });
  EXPECT_EQ(border, RGB(200, 200, 255));
  EXPECT_EQ(panel, RGB(230, 230, 255));
  EXPECT_GT(red, 5);
}

// The first line of a plain-mode dialog of `text` at unit 7, read from the screen: one row of
// colours per pixel row, from the text's left edge.
std::vector<std::vector<COLORREF>> first_line_pixels(const std::string& text) {
  // The sample is 2u = 14 rows high and 12u = 84 columns wide, enough for twelve single-width
  // characters. The helper fills `rows`, which is complete once run_dialog has joined it; if no
  // dialog appeared, it stays empty.
  const int u = 7;
  std::vector<std::vector<COLORREF>> rows;
  Seen seen;
  run_dialog(text, kPlainMode, u, &seen, [&](HWND d) {
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    DWORD_PTR ignored;
    SendMessageTimeoutA(d, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
    Sleep(200);
    RECT r;
    GetWindowRect(d, &r);
    HDC screen = GetDC(nullptr);
    const int top = r.top + first_line_y(u);
    for (int y = top; y < top + 2 * u; ++y) {
      std::vector<COLORREF> row;
      for (int x = r.left + kTextLeft; x < r.left + kTextLeft + 12 * u; ++x) {
        row.push_back(GetPixel(screen, x, y));
      }
      rows.push_back(std::move(row));
    }
    ReleaseDC(nullptr, screen);
    // Pressed last, because the pixels can be read only while the dialog is on the screen.
    press(d, kOkCaption);
  });
  return rows;
}

// The rightmost column holding ink (a pixel that is not the panel's colour), -1 for none.
int last_inked_column(const std::vector<std::vector<COLORREF>>& rows) {
  int last = -1;
  for (const auto& row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      if (row[static_cast<std::size_t>(x)] != RGB(230, 230, 255) && x > last) last = x;
    }
  }
  return last;
}

// A name's escape is drawn as the one character it stands for: "Caf?u00E9" shows four
// characters as wide as "Cafe", not the nine bytes of the escape, and its last is not 'e'.
TEST(MessageDialogWindow, AnEscapeIsDrawnAsItsCharacter) {
  const auto escaped = first_line_pixels("Caf?u00E9");
  const auto plain = first_line_pixels("Cafe");
  const auto spelled = first_line_pixels("Caf?u00");
  // Without this check a blank line would give -1 and pass the width limit below.
  ASSERT_GT(last_inked_column(plain), 0) << "the font draws nothing";
  // Four characters at 7 pixels fill columns 0 to 27, so 28 leaves one column to spare; the nine
  // bytes as written would reach past column 56.
  EXPECT_LE(last_inked_column(escaped), 4 * 7);
  // Seven characters put the last one in columns 42 to 48, beyond the limit of 35.
  EXPECT_GT(last_inked_column(spelled), 5 * 7) << "a malformed escape shows as written";
  EXPECT_NE(escaped, plain);
}

}  // namespace
