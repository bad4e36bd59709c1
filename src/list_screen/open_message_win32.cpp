// The thread's windows searched for the message dialog's class.
#include "list_screen/open_message_win32.h"

#include <windows.h>

#include <cstring>

#include "dialog/dialog_texts.h"

namespace bk::list_screen {

namespace {

BOOL CALLBACK find_dialog(HWND window, LPARAM found) {
  char name[32] = {};
  if (GetClassNameA(window, name, sizeof name) != 0 &&
      std::strcmp(name, dialog::kWindowClass) == 0) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool message_dialog_open() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), find_dialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace bk::list_screen
