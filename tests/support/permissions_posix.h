// Real permissions for native tests: as root the calling thread gives up the capabilities that
// pass over them, so that a folder without permissions really cannot be read or listed.
#pragma once

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include "platform/drive_map_posix.h"

namespace bktest {

// Leaves the effective capabilities of the calling thread without the two that read and
// search any folder, for the object's lifetime.
class PermissionsApply {
 public:
  PermissionsApply() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;  // the calling thread
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~PermissionsApply() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;
  bool active() const { return active_; }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// Sets the permission bits of the native file or folder behind a drive path.
inline void set_mode(const std::string& path, unsigned mode) {
  std::string native;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::to_native_path(path, native, error)) << path;
  ASSERT_EQ(chmod(native.c_str(), mode), 0) << native;
}

}  // namespace bktest
