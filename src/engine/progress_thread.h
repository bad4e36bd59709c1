// The progress thread: reads the command variable every 40 ms, or at once when a request
// wakes it, and draws what it asks for.
#pragma once

#include <chrono>
#include <thread>

#include "engine/progress_painter.h"
#include "engine/progress_protocol.h"

namespace bk::engine {

// One pass of the thread's loop: acts on the command as it stands, in the order prepare,
// release, new file, copying, counter, repaint. `prepared` tells whether the painter holds
// its resources and is updated by the pass. Returns false when the command is the end
// request (resources are then released). Exposed so tests can step it without timing.
bool progress_thread_pass(ProgressProtocol& protocol, ProgressPainter& painter, bool& prepared);

// Time between two passes while no request wakes the thread: the bar and the counts are
// never older than this.
inline constexpr std::chrono::milliseconds kProgressPassInterval{40};

class ProgressThread {
 public:
  // `pass_interval` other than the default only for tests that must not depend on it.
  explicit ProgressThread(std::chrono::milliseconds pass_interval = kProgressPassInterval)
      : pass_interval_(pass_interval) {}
  ProgressThread(const ProgressThread&) = delete;
  ProgressThread& operator=(const ProgressThread&) = delete;
  ~ProgressThread();  // stops a running thread

  // Starts the thread over `protocol` and `painter` (both must outlive it): the command is
  // set to idle, the thread writes ready, this waits for it and writes idle again. Returns false when the thread cannot be started or is already running.
  bool start(ProgressProtocol& protocol, ProgressPainter& painter);

  // Writes the end request and waits until the thread has ended. Does nothing when it is
  // not running.
  void stop();

  bool running() const { return worker_.joinable(); }

 private:
  std::chrono::milliseconds pass_interval_;
  ProgressProtocol* protocol_ = nullptr;
  std::thread worker_;
};

}  // namespace bk::engine
