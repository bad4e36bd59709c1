// The progress thread: polls the command variable every 40 ms and draws what it asks for.
#pragma once

#include <thread>

#include "engine/progress_painter.h"
#include "engine/progress_protocol.h"

namespace bk::engine {

// One pass of the thread's loop: acts on the command as it stands, in the order prepare,
// release, new file, copying, counter, repaint. `prepared` tells whether the painter holds
// its resources and is updated by the pass. Returns false when the command is the end
// request (resources are then released). Exposed so tests can step it without timing.
bool progress_thread_pass(ProgressProtocol& protocol, ProgressPainter& painter, bool& prepared);

class ProgressThread {
 public:
  ProgressThread() = default;
  ProgressThread(const ProgressThread&) = delete;
  ProgressThread& operator=(const ProgressThread&) = delete;
  ~ProgressThread();  // stops a running thread

  // Starts the thread over `protocol` and `painter` (both must outlive it): the command is
  // set to idle, the thread writes ready, this waits for it polling every 10 ms and writes
  // idle again. Returns false when the thread cannot be started or is already running.
  bool start(ProgressProtocol& protocol, ProgressPainter& painter);

  // Writes the end request and waits until the thread has ended. Does nothing when it is
  // not running.
  void stop();

  bool running() const { return worker_.joinable(); }

 private:
  ProgressProtocol* protocol_ = nullptr;
  std::thread worker_;
};

}  // namespace bk::engine
