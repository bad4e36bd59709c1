// Entry point of backup.exe, the main program.
#include <windows.h>

#include "shell/backup_program_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return bk::shell::run_backup_program(instance);
}
