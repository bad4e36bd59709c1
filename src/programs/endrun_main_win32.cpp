// Entry point of endrun.exe, the power-off runner.
#include <windows.h>

#include "endrun/power_off_program_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return bk::endrun::run_power_off_program(instance);
}
