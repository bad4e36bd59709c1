// A new file that a program holds while it works on it, and the delete that spares held ones.
//
// A rewrite's temporary file is held from its creation until it has replaced its target, so
// that another program clearing away the temporaries of interrupted rewrites never takes one
// that is still being written. Windows: the holder keeps a handle open (reading, sharing
// everything), and the delete opens the file with no sharing and delete-on-close, which
// fails with a sharing violation while any handle is open. Natively: the holder keeps an
// exclusive advisory lock (flock) on its descriptor, and the delete first takes that lock
// without waiting.
#pragma once

#include <cstdint>
#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Creates `path` as a new empty file and holds it. Fails when the name is taken (by a
  // file or a folder; kErrorFileExists or kErrorAlreadyExists) or the file went before it
  // was held, so that two programs that pick one name never share the file.
  bool create_new(const std::string& path, ErrorCode& error);

  // Lets go of the file (it may have been renamed or deleted meanwhile). Safe to repeat.
  void release();

  bool held() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;
};

enum class UnheldDelete {
  kDeleted,  // the file was there, held by nobody, and is gone
  kHeld,     // a running program holds it (or another file took its name): left alone
  kFailed,   // not deleted for another reason: `error` says which
};

// Deletes the file `path` unless a program holds it (HeldFile). Never follows a link and
// never deletes a folder.
UnheldDelete delete_unless_held(const std::string& path, ErrorCode& error);

}  // namespace bk::platform
