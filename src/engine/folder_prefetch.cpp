// The read-ahead threads: each takes the oldest queued group nobody reads yet.
#include "engine/folder_prefetch.h"

#include <algorithm>
#include <system_error>

namespace bk::engine {

// A few threads keep the next groups' listings ready; more only queue up in the file
// system's folder lookups.
unsigned read_ahead_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores / 2, 1u, 4u);
}

FolderPrefetch::~FolderPrefetch() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void FolderPrefetch::start_threads() {
  threads_tried_ = true;
  const unsigned count = read_ahead_threads();
  for (unsigned i = 0; i < count; ++i) {
    try {
      threads_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
      break;  // the threads there are read ahead; none at all reads nothing ahead
    }
  }
}

void FolderPrefetch::queue(const std::string& source_folder,
                           const std::string& destination_folder, bool wanted) {
  if (!threads_tried_) start_threads();
  bool work = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    Job& job = jobs_.emplace_back();
    job.state = (wanted && !threads_.empty()) ? State::kWaiting : State::kUnwanted;
    if (job.state == State::kWaiting) {
      job.source_folder = source_folder;
      job.destination_folder = destination_folder;
      work = true;
    }
  }
  // One job: one thread to wake.
  if (work) work_.notify_one();
}

void FolderPrefetch::drop_front() {
  Job& job = jobs_.front();
  if (spare_.size() < 2 * (FolderPrefetch::kAhead + 1)) {
    spare_.push_back(std::move(job.source));
    spare_.push_back(std::move(job.destination));
  }
  jobs_.pop_front();
  ++first_;
}

bool FolderPrefetch::take(std::size_t index, FolderListing& source, FolderListing& destination) {
  std::unique_lock<std::mutex> hold(lock_);
  // Groups before `index` are no longer wanted; those being read are dropped once read.
  while (first_ < index && !jobs_.empty() && jobs_.front().state != State::kReading) {
    drop_front();
  }
  if (index < first_ || index >= queued()) return false;
  Job& job = jobs_[index - first_];
  if (job.state == State::kWaiting || job.state == State::kUnwanted) {
    job.state = State::kUnwanted;  // read here instead, now
    return false;
  }
  waited_for_ = index;
  done_.wait(hold, [&job] { return job.state == State::kDone; });
  waited_for_ = kNobody;
  std::swap(source, job.source);
  std::swap(destination, job.destination);
  job.state = State::kUnwanted;
  return true;
}

void FolderPrefetch::serve() {
  std::unique_lock<std::mutex> hold(lock_);
  while (true) {
    Job* next = nullptr;
    std::size_t index = 0;
    work_.wait(hold, [this, &next, &index] {
      if (stopping_) return true;
      // Jobs before unread_ have all been begun or dropped; the search goes on from there.
      for (std::size_t i = std::max(unread_, first_) - first_; i < jobs_.size(); ++i) {
        if (jobs_[i].state == State::kWaiting) {
          next = &jobs_[i];
          index = first_ + i;
          unread_ = index + 1;
          return true;
        }
      }
      unread_ = first_ + jobs_.size();
      return false;
    });
    if (stopping_) return;
    next->state = State::kReading;
    const std::string source_folder = next->source_folder;
    const std::string destination_folder = next->destination_folder;
    FolderListing source, destination;
    if (!spare_.empty()) {
      source = std::move(spare_.back());
      spare_.pop_back();
    }
    if (!spare_.empty()) {
      destination = std::move(spare_.back());
      spare_.pop_back();
    }
    hold.unlock();
    platform::ErrorCode ignored = 0;
    source.load(source_folder, ignored);
    destination.load(destination_folder, ignored);
    hold.lock();
    // jobs_ may have moved in the deque meanwhile (elements stay where they are, but the
    // front may have been dropped up to this job, never past it: it is kReading).
    Job& job = jobs_[index - first_];
    std::swap(job.source, source);
    std::swap(job.destination, destination);
    job.state = State::kDone;
    if (waited_for_ == index) done_.notify_one();
  }
}

}  // namespace bk::engine
