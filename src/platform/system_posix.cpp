// Clock, program folder and the power-off request natively (which never powers off).
#include "platform/system.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/code_page_posix.h"
#include "platform/drive_map_posix.h"
#include "platform/shutdown_recorder.h"

namespace bk::platform {

LocalTime local_time() {
  const time_t now = time(nullptr);
  tm parts {};
  localtime_r(&now, &parts);
  LocalTime t;
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  t.second = parts.tm_sec;
  return t;
}

std::uint64_t milliseconds_now() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void sleep_milliseconds(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The native timer is fine already.
void begin_fine_timer() {}
void end_fine_timer() {}

std::string program_folder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  path = slash == 0 ? "/" : path.substr(0, slash);
  return utf8_to_cp932(path);
}

bool set_current_folder(const std::string& folder) {
  std::string native;
  ErrorCode error = 0;
  return to_native_path(folder, native, error) && chdir(native.c_str()) == 0;
}

bool request_power_off(ErrorCode& error) {
  if (record_shutdown_if_installed()) {
    error = kErrorSuccess;
    return true;
  }
  // A native build is a test bed: it never switches the machine off.
  error = kErrorCallNotImplemented;
  return false;
}

}  // namespace bk::platform
