// Clock, timer resolution, program folder and the power-off request on Windows.
#include "platform/system.h"

#include <windows.h>
#include <timeapi.h>

#include <string>

#include "platform/shutdown_recorder.h"
#include "platform/wide_names_win32.h"
#include "text/sjis.h"

namespace bk::platform {

namespace {

// Power off (no restart), local machine, no message, no delay, applications closed
// without asking; reason: hardware, other, not planned.
constexpr DWORD kShutdownTimeout = 0;
constexpr BOOL kForceAppsClosed = TRUE;
constexpr BOOL kRebootAfterShutdown = FALSE;
constexpr DWORD kShutdownReason = 0x00010000;

// Best effort: failures are not reported here, because without the privilege the shutdown request
// itself fails and supplies the error code. The change applies to the token of the whole process.
void enable_shutdown_privilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
  TOKEN_PRIVILEGES privileges = {};
  if (LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) {
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
  }
  CloseHandle(token);
}

}  // namespace

LocalTime local_time() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  LocalTime t;
  t.year = st.wYear;
  t.month = st.wMonth;
  t.day = st.wDay;
  t.hour = st.wHour;
  t.minute = st.wMinute;
  t.second = st.wSecond;
  return t;
}

// The 64-bit tick count does not wrap after about 49.7 days as the 32-bit one does.
std::uint64_t milliseconds_now() { return GetTickCount64(); }

void sleep_milliseconds(unsigned milliseconds) { Sleep(milliseconds); }

// Each timeBeginPeriod needs a timeEndPeriod with the same value, so the two functions must be
// called in pairs.
void begin_fine_timer() { timeBeginPeriod(1); }
void end_fine_timer() { timeEndPeriod(1); }

// The wide name, so a program folder with any name (or deeper than MAX_PATH) is found.
std::string program_folder() {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return ".";
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  const std::string path = from_wide(buffer);
  const std::size_t slash = text::last_backslash(path);
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool set_current_folder(const std::string& folder) {
  std::wstring wide;
  return to_wide(folder, wide) && SetCurrentDirectoryW(wide.c_str()) != 0;
}

bool request_power_off(ErrorCode& error) {
  // Asked first, so with a recorder installed neither the privileges nor the machine are touched.
  if (record_shutdown_if_installed()) {
    error = kErrorSuccess;
    return true;
  }
  enable_shutdown_privilege();
  if (!InitiateSystemShutdownExA(nullptr, nullptr, kShutdownTimeout, kForceAppsClosed,
                                 kRebootAfterShutdown, kShutdownReason)) {
    error = GetLastError();
    return false;
  }
  error = kErrorSuccess;
  return true;
}

}  // namespace bk::platform
