// Listings of the next folder groups read ahead on a few threads while the engine handles
// the current group: an unchanged folder costs its lookups only, not its system calls.
//
// A listing read ahead is only a guess of what the folder holds a moment later. The walk
// uses one only where it leads to nothing but "unchanged" or a copy; anything that could
// drop a line or delete a file is decided on listings read at that moment.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/folder_listing.h"

namespace bk::engine {

// How many threads read ahead on this machine.
unsigned read_ahead_threads();

class FolderPrefetch {
 public:
  // Listings queued but not yet taken: how far the threads may read ahead.
  static constexpr std::size_t kAhead = 24;

  FolderPrefetch() = default;
  ~FolderPrefetch();
  FolderPrefetch(const FolderPrefetch&) = delete;
  FolderPrefetch& operator=(const FolderPrefetch&) = delete;

  // Queues the next group: its source and destination folders (trailing backslash) are
  // listed ahead, or nothing is read for it when `wanted` is false. Starts the threads at
  // the first call; without threads nothing is read ahead.
  void queue(const std::string& source_folder, const std::string& destination_folder,
             bool wanted);

  // Groups queued so far.
  std::size_t queued() const { return first_ + jobs_.size(); }

  // Gives the listings of the queued group `index` (groups are taken in order; earlier
  // ones not taken are dropped) in exchange for the caller's, whose memory later listings
  // reuse. False when nothing was read ahead for it, or no thread had begun it: the caller
  // reads the folders itself.
  bool take(std::size_t index, FolderListing& source, FolderListing& destination);

 private:
  enum class State { kWaiting, kReading, kDone, kUnwanted };
  struct Job {
    std::string source_folder;
    std::string destination_folder;
    State state = State::kWaiting;
    FolderListing source;
    FolderListing destination;
  };

  void serve();
  void start_threads();
  // Drops jobs_.front(), keeping its listings for a later job.
  void drop_front();

  std::vector<std::thread> threads_;
  bool threads_tried_ = false;
  std::mutex lock_;
  // The threads wait for work on one, the engine for a finished listing on the other, so
  // that each wake-up reaches one waiter that can go on.
  std::condition_variable work_;
  std::condition_variable done_;
  bool stopping_ = false;
  std::size_t first_ = 0;  // group index of jobs_.front()
  std::size_t waited_for_ = kNobody;  // the group take() waits for
  std::size_t unread_ = 0;            // group index before which no job is kWaiting
  std::deque<Job> jobs_;
  std::vector<FolderListing> spare_;  // listings given back, their memory kept
  static constexpr std::size_t kNobody = static_cast<std::size_t>(-1);
};

}  // namespace bk::engine
