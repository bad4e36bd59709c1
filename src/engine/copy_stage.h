// The copy stage: copies of new files made on a few threads while the engine goes on down
// the list, their results taken back in the order they were handed out.
//
// Per file, most of a first run's time is the file system creating the new file; for large
// files, the copying itself. Copies side by side overlap that work; everything a user or a
// file sees (the progress line, the error report, the list text) is still written by the
// engine's thread as it takes the results, oldest first. A worker only copies: it shares
// nothing with the engine but its own copy, the stage's cancel flag and the bar's bytes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/error_codes.h"
#include "platform/files.h"

namespace bk::engine {

// One copy handed to the stage, and what came of it.
struct StagedCopy {
  std::string source;
  std::string destination;  // no file there when it was handed out
  std::string name;         // of the file in its folder group
  std::size_t size_field = 0;  // offset of the line's size field in the list text
  std::uint64_t size = 0;      // of the source when it was listed
  platform::FileTime write_time = 0;
  std::uint64_t room = 0;      // of the destination drive's free space held for it
  // Set by the stage:
  bool started = false;  // false: cancelled before a worker took it (nothing was written)
  bool copied = false;
  platform::ErrorCode error = platform::kErrorSuccess;
};

// How the copies of new files are made side by side onto one destination drive.
struct StagePlan {
  unsigned threads = 0;            // none: every copy is made by the engine itself
  std::uint64_t largest_copy = 0;  // bytes; a larger new file is copied by the engine
};

class CopyStage {
 public:
  // Up to `plan.threads` workers, started at the first copy (none: the stage is off and
  // every copy is made by the engine). A list without a new file starts no thread.
  explicit CopyStage(const StagePlan& plan) : plan_(plan) {}
  // Cancels what was not taken and waits for the workers.
  ~CopyStage();
  CopyStage(const CopyStage&) = delete;
  CopyStage& operator=(const CopyStage&) = delete;

  // Starts the workers the first time; true when there is at least one to copy.
  bool ready();
  bool empty() const { return copies_.empty(); }
  // True when as many copies are handed out and not taken as the stage keeps.
  bool full() const { return copies_.size() >= depth_; }
  // True when there is a copy not taken for every worker: a copy handed out now would wait.
  bool busy() const { return copies_.size() >= workers_.size(); }
  // The largest new file the stage copies.
  std::uint64_t largest_copy() const { return plan_.largest_copy; }
  // Bytes of free space held by the copies not taken yet.
  std::uint64_t room_held() const { return room_held_; }
  // True when a copy not taken yet goes to a file of `name` (as the file system compares
  // names): a second copy onto the same file must wait for the first.
  bool holds(std::string_view name) const;

  // Hands a copy out; the caller asks ready() and makes room (full()) first.
  void hand_out(StagedCopy copy);

  // Waits for the oldest copy handed out and gives it back; calls `while_waiting` about
  // every 10 ms until it is done (the engine pumps its messages there). Requires !empty().
  StagedCopy take_oldest(const std::function<void()>& while_waiting);

  // Bytes written so far of the newest copy handed out (the file the progress window
  // shows): 0 until a worker has started it.
  std::uint64_t newest_transferred() const;

  // No copy starts from now on; copies in flight are cut (the platform's copy removes
  // what it had written) and come back as failed with kErrorRequestAborted.
  void cancel();

 private:
  void work();
  // A worker's progress: counts for the bar only while its copy is still the newest.
  void note_progress(std::uint16_t ticket, std::uint64_t transferred);

  enum class State { kWaiting, kCopying, kDone };
  struct Slot {
    StagedCopy copy;
    State state = State::kWaiting;
    std::uint16_t ticket = 0;  // which hand-out it was, for the bar
  };

  StagePlan plan_;
  bool started_workers_ = false;
  std::size_t depth_ = 0;
  std::uint64_t room_held_ = 0;  // engine's thread only
  std::atomic<bool> cancelled_{false};
  // The newest copy's ticket in the top 16 bits, its bytes written below: one word, so a
  // worker still copying an older file can never put its bytes under the newer one's bar.
  std::atomic<std::uint64_t> newest_progress_{0};
  std::uint16_t tickets_ = 0;  // engine's thread only
  std::mutex lock_;
  std::condition_variable work_ready_;  // a copy to start, or the end
  std::condition_variable copy_done_;   // for the engine
  std::deque<Slot> copies_;  // oldest first; the engine pops, workers only change states
  std::size_t started_ = 0;  // copies_ from the front that a worker has taken
  bool ending_ = false;
  std::vector<std::thread> workers_;
};

// How copies of new files are made side by side onto the destination drive of `root`:
// onto a fixed drive four at a time, whatever their size; onto a removable drive, whose
// controller does one write at a time, two, and a large file alone (copies written side
// by side there would interleave their clusters).
StagePlan stage_plan_for(const std::string& root);

}  // namespace bk::engine
