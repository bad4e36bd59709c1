// Entry point of initialize.exe, the registration reset tool: one question, then the reset.
#include <windows.h>

#include "dialog/message_dialog_win32.h"
#include "platform/system.h"
#include "tools/registration_reset.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  bk::tools::run_registration_reset(
      [](std::string_view message, int font_unit) {
        return bk::dialog::show_message(message, bk::dialog::kQuestionMode, font_unit);
      },
      bk::platform::program_folder());
  return 0;
}
