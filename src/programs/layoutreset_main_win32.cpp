// Entry point of layoutreset.exe, the layout reset tool: no window, no question.
#include <windows.h>

#include "tools/layout_reset.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  bk::tools::run_layout_reset();
  return 0;
}
