// Answers the message dialogs a handler opens on this thread, from a helper thread that finds
// each CmsgDialog window in turn, notes its buttons and presses one (or closes it).
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "dialog/dialog_texts.h"

namespace bk::shell::testing {

// Closes the dialog with its close request instead of pressing a button.
inline constexpr char kCloseDialog[] = "";

class DialogAnswerer {
 public:
  // One press per dialog expected, in order; waits `wait_ms` for each dialog to appear.
  explicit DialogAnswerer(std::vector<std::string> presses, int wait_ms = 5000)
      : presses_(std::move(presses)), wait_ms_(wait_ms) {
    helper_ = std::thread([this] { run(); });
  }
  ~DialogAnswerer() { finish(); }
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  // Waits for the helper; afterwards `buttons` holds the captions of every dialog seen.
  void finish() {
    if (helper_.joinable()) helper_.join();
  }

  std::vector<std::vector<std::string>> buttons;

 private:
  static HWND open_dialog() {
    HWND dialog = FindWindowA(dialog::kWindowClass, nullptr);
    return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
  }

  // The dialog once it takes sent messages, that is once it waits in its modal loop.
  static HWND wait_for_dialog(int wait_ms) {
    for (int waited = 0; waited < wait_ms; waited += 10) {
      if (HWND dialog = open_dialog()) {
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored)) return dialog;
      }
      Sleep(10);
    }
    return nullptr;
  }

  static void wait_until_gone(HWND dialog) {
    for (int i = 0; i < 500 && IsWindow(dialog); ++i) Sleep(10);
  }

  void run() {
    for (const std::string& press : presses_) {
      if (!answer(wait_ms_, press)) return;
    }
    // A dialog more than expected is noted and closed, so the test fails instead of hanging.
    answer(300, kCloseDialog);
  }

  bool answer(int wait_ms, const std::string& press) {
    {
      HWND dialog = wait_for_dialog(wait_ms);
      if (dialog == nullptr) return false;
      std::vector<std::string> captions;
      for (HWND b = FindWindowExA(dialog, nullptr, "Button", nullptr); b;
           b = FindWindowExA(dialog, b, "Button", nullptr)) {
        char caption[64] = {};
        GetWindowTextA(b, caption, sizeof caption);
        captions.push_back(caption);
      }
      buttons.push_back(captions);
      HWND button = press.empty() ? nullptr : FindWindowExA(dialog, nullptr, "Button", press.c_str());
      if (button != nullptr) {
        SendMessageA(button, BM_CLICK, 0, 0);
      } else {
        SendMessageA(dialog, WM_CLOSE, 0, 0);
      }
      wait_until_gone(dialog);
    }
    return true;
  }

  std::vector<std::string> presses_;
  int wait_ms_;
  std::thread helper_;
};

}  // namespace bk::shell::testing
