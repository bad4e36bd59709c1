// The home screen's help marks in a real window: a click with the pointer inside a hotspot
// opens its text in the message dialog; just outside, or without a click, nothing opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/dialog_texts.h"
#include "dialog/message_dialog_win32.h"
#include "dialog_answerer_win32.h"
#include "shell/help_polling_win32.h"

namespace bk::shell {
namespace {

using testing::DialogAnswerer;
using Captions = std::vector<std::vector<std::string>>;
const Captions kOneOk = {{dialog::kOkCaption}};

class HelpWindowTest : public ::testing::Test {
 protected:
  void open(int width, int height) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BkHelpTest";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, wc.lpszClassName, "help", WS_POPUP | WS_VISIBLE, 10, 20, width,
                             height, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ReleaseDC(nullptr, GetDC(nullptr));  // Wine drops the first SetCursorPos before this
  }
  void TearDown() override {
    if (window != nullptr) DestroyWindow(window);
  }

  void point_at(int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
    const POINT seen = pointer_in(window);
    ASSERT_EQ(seen.x, x);
    ASSERT_EQ(seen.y, y);
  }

  // A click flag at client point (x, y), the home screen's pass, and the dialogs it opened.
  Captions home_click(int x, int y, HelpTopic expected, bool clicked = true) {
    point_at(x, y);
    state.list_screen.click_flag = clicked ? 1 : 0;
    DialogAnswerer answerer(expected == HelpTopic::kNone ? std::vector<std::string>{}
                                                         : std::vector<std::string>{dialog::kOkCaption});
    EXPECT_EQ(poll_home_help(window, state), expected);
    answerer.finish();
    EXPECT_EQ(state.list_screen.click_flag, 0);
    return answerer.buttons;
  }

  HWND window = nullptr;
  ShellState state;
};

TEST_F(HelpWindowTest, HomeClickOpensTheFolderNameHelpOnlyInsideItsBounds) {
  open(434, 378);
  state.list_screen.font_unit = 7;
  EXPECT_EQ(home_click(380, 30, HelpTopic::kFolderName), kOneOk);
  EXPECT_EQ(dialog::last_message().size(), 205u);
  EXPECT_EQ(dialog::last_message().rfind(
                "フォルダー名は必ず入力してください、バックアップ先に同じ名前があると\n", 0),
            0u);
  EXPECT_EQ(home_click(385, 30, HelpTopic::kNone), Captions{});
  EXPECT_EQ(home_click(380, 30, HelpTopic::kNone, false), Captions{});  // resting shows nothing
  EXPECT_EQ(home_click(260, 319, HelpTopic::kEml), kOneOk);
  EXPECT_EQ(dialog::last_message().rfind("Windows Live Maileは特別扱い！！\n\n", 0), 0u);
}

TEST_F(HelpWindowTest, HomeClickAtUnitTwelve) {
  open(744, 648);
  state.list_screen.font_unit = 12;
  EXPECT_EQ(home_click(631, 37, HelpTopic::kFolderName), kOneOk);
  EXPECT_EQ(home_click(630, 37, HelpTopic::kNone), Captions{});
  EXPECT_EQ(home_click(661, 439, HelpTopic::kLinks), kOneOk);
  EXPECT_EQ(dialog::last_message().rfind("一箇所のバックアップでは不安な場合、\n", 0), 0u);
}

}  // namespace
}  // namespace bk::shell
