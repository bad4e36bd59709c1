// Keeps the recorder that takes the power-off request while tests run.
#include "platform/shutdown_recorder.h"

#include <mutex>

namespace bk::platform {

namespace {

std::mutex& recorder_lock() {
  static std::mutex lock;
  return lock;
}

ShutdownRecorder& installed_recorder() {
  static ShutdownRecorder recorder;
  return recorder;
}

}  // namespace

void set_shutdown_recorder(ShutdownRecorder recorder) {
  std::lock_guard<std::mutex> guard(recorder_lock());
  installed_recorder() = std::move(recorder);
}

bool record_shutdown_if_installed() {
  ShutdownRecorder recorder;
  {
    std::lock_guard<std::mutex> guard(recorder_lock());
    recorder = installed_recorder();
  }
  if (!recorder) return false;
  recorder();
  return true;
}

}  // namespace bk::platform
