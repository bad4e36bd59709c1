// The private scratch folder of a fuzz target that works on real files: /tmp/NAME.PID.XXXXXX,
// removed when the target ends. A target that stops on a failed property (abort) cannot remove
// its own, so each start first removes those of processes that are gone.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz_checks.h"
#include "platform/files.h"
#include "store/file_names.h"

namespace fuzz {

namespace detail {

inline std::string& scratch_path() {
  static std::string path;
  return path;
}

inline void remove_scratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_path(), ignored);
}

// Removes the folders /tmp/NAME.PID.XXXXXX of every PID that no longer runs.
inline void remove_stale(const std::string& name) {
  std::error_code error;
  const std::string prefix = name + ".";
  for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
    const std::string file = entry.path().filename().string();
    if (file.compare(0, prefix.size(), prefix) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(file.c_str() + prefix.size(), &end, 10);
    const bool ours = pid > 0 && *end == '.' && std::string(end + 1).size() == 6 &&
                      !entry.is_symlink(error) && entry.is_directory(error);
    if (ours && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
}

}  // namespace detail

// The scratch folder of this process, made on the first call.
inline const std::string& scratch_folder(const std::string& name) {
  std::string& path = detail::scratch_path();
  if (path.empty()) {
    detail::remove_stale(name);
    std::string pattern = "/tmp/" + name + "." + std::to_string(getpid()) + ".XXXXXX";
    check(mkdtemp(pattern.data()) != nullptr);
    path = pattern;
    std::atexit(detail::remove_scratch);
  }
  return path;
}

// A fresh program folder `root`/prog with its BkList, made the current folder. (The fuzz
// build's literals are UTF-8, no CP932 name: the template and the reports get no file, which a
// rewrite allows.)
inline void fresh_program_folder(const std::string& root) {
  std::error_code ignored;
  std::filesystem::remove_all(root + "/prog", ignored);
  std::filesystem::create_directories(root + "/prog");
  check(chdir((root + "/prog").c_str()) == 0);
  bk::platform::ErrorCode error = 0;
  check(bk::platform::create_folder_path(bk::store::kDataFolder, error));
}

}  // namespace fuzz
