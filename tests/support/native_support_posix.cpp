// Test helpers' operating-system calls natively.
#include "support/native_support.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/code_page_posix.h"

namespace bktest {

// Asks the POSIX system for folders and the process id, converting paths from UTF-8 to code page
// 932; a TMPDIR that is unset or not absolute gives way to /tmp.
std::string system_temp_folder() {
  const char* tmpdir = std::getenv("TMPDIR");
  return bk::platform::utf8_to_cp932(tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp");
}

std::string current_folder() {
  char buffer[4096];
  // getcwd() also fails when the path does not fit the buffer.
  if (getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return bk::platform::utf8_to_cp932(buffer);
}

unsigned long process_id() { return static_cast<unsigned long>(getpid()); }

}  // namespace bktest
