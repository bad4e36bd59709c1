// The listing thread: one job at a time, handed over under a lock.
#include "engine/listing_worker.h"

#include <system_error>

namespace bk::engine {

ListingWorker::~ListingWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Set under the lock so that serve cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  job_.notify_one();
  thread_.join();
}

void ListingWorker::start(const std::string& folder, FolderListing& into) {
  if (!started_) {
    started_ = true;
    try {
      thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
      // No second thread: list here.
    }
  }
  if (!thread_.joinable()) {
    platform::ErrorCode ignored = 0;
    // Listed before start returns; wait() then finds no thread and returns at once.
    into.load(folder, ignored);
    return;
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    folder_ = folder;
    into_ = &into;
    busy_ = true;
  }
  job_.notify_one();
}

void ListingWorker::wait() {
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> hold(lock_);
  done_.wait(hold, [this] { return !busy_; });
}

void ListingWorker::serve() {
  std::unique_lock<std::mutex> hold(lock_);
  while (true) {
    job_.wait(hold, [this] { return stopping_ || busy_; });
    if (stopping_) return;
    // The load runs without the lock, so it works on copies of the job taken while the lock is
    // held.
    const std::string folder = folder_;
    FolderListing* into = into_;
    hold.unlock();
    platform::ErrorCode ignored = 0;
    into->load(folder, ignored);
    hold.lock();
    // Cleared only after the load and under the lock, so wait() returns to a finished listing.
    busy_ = false;
    done_.notify_one();
  }
}

}  // namespace bk::engine
