// Test helpers' operating-system calls on Windows (ANSI, code page 932).
#include "support/native_support.h"

#include <windows.h>

namespace bktest {

// Asks Windows for folders and the process id through the ANSI calls, with a fixed path when a
// call fails.
std::string system_temp_folder() {
  char buffer[MAX_PATH + 1];
  const DWORD n = GetTempPathA(sizeof buffer, buffer);
  // On success n excludes the terminator; a larger n is the size needed, and the buffer then holds
  // no usable path.
  if (n == 0 || n > MAX_PATH) return "C:\\";
  return std::string(buffer, n);
}

std::string current_folder() {
  char buffer[MAX_PATH + 1];
  const DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (n == 0 || n > MAX_PATH) return ".";
  return std::string(buffer, n);
}

unsigned long process_id() { return GetCurrentProcessId(); }

}  // namespace bktest
