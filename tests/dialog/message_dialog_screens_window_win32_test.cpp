// Shows each mode of the message dialog, and the longest help text, long enough for a
// screenshot (run on demand by tests/dialog/take_screenshots.sh; disabled in the normal test
// run).
#include "dialog/message_dialog_win32.h"

#include <windows.h>

#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "dialog/dialog_texts.h"
#include "shell/help_texts.h"

namespace {

using namespace bk::dialog;

struct Screen {
  const char* name;
  int mode;
  const char* text;
};

const Screen kScreens[] = {
    {"dialog-plain", kPlainMode,
     "バックアップでエラーが発生しました\n実行ファイルと同じ場所にある「エラー報告.txt」のファイルを確認してください。"},
    {"dialog-question", kQuestionMode,
     "本当に削除（初期化）しますか？\n\nファイル、フォルダー登録やバックアップ先のフォルダー登録も削除します\n"
     "すでにバックアップ済のファイルやフォルダーは削除しません"},
    {"dialog-link-or-rename", kLinkOrRenameMode,
     "連動元\nE:\\鏡【USBメモリ】\n連動先\nF:\\予備【外付け】\n\n処理を中止する場合は閉じる(x)を押す"},
    {"dialog-hint", kHintMode, "このタイプの登録はありません"},
    {"help-registration", kPlainMode, bk::shell::kRegistrationHelp},
};

TEST(MessageDialogScreens, DISABLED_ShowEachModeForScreenshots) {
  for (const Screen& s : kScreens) {
    std::thread helper([&] {
      HWND d = nullptr;
      while (!(d = FindWindowA(kWindowClass, nullptr))) Sleep(10);
      DWORD_PTR ignored;
      SendMessageTimeoutA(d, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
      RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
      Sleep(300);
      RECT r;
      GetWindowRect(d, &r);
      // The script crops the root window to this line's geometry.
      std::printf("SHOT %s %ldx%ld+%ld+%ld\n", s.name, r.right - r.left, r.bottom - r.top, r.left,
                  r.top);
      std::fflush(stdout);
      Sleep(1500);
      PostMessageA(d, WM_CLOSE, 0, 0);
    });
    show_message(s.text, s.mode, 7);
    helper.join();
  }
}

}  // namespace
