// The read-ahead threads: each takes the oldest queued group nobody reads yet.
#include "engine/folder_prefetch.h"

#include <algorithm>
#include <system_error>

namespace bk::engine {

namespace {

// A few threads keep the next groups' listings ready; more only queue up in the file
// system's folder lookups.
unsigned read_ahead_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores / 2, 1u, 4u);
}

}  // namespace

FolderPrefetch::~FolderPrefetch() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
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
  {
    std::lock_guard<std::mutex> hold(lock_);
    Job& job = jobs_.emplace_back();
    job.state = (wanted && !threads_.empty()) ? State::kWaiting : State::kUnwanted;
    if (job.state == State::kWaiting) {
      job.source_folder = source_folder;
      job.destination_folder = destination_folder;
    }
  }
  if (wanted) changed_.notify_one();
}

bool FolderPrefetch::take(std::size_t index, FolderListing& source, FolderListing& destination) {
  std::unique_lock<std::mutex> hold(lock_);
  // Groups before `index` are no longer wanted; those being read are dropped once read.
  while (first_ < index && !jobs_.empty() && jobs_.front().state != State::kReading) {
    jobs_.pop_front();
    ++first_;
  }
  if (index < first_ || index >= queued()) return false;
  Job& job = jobs_[index - first_];
  if (job.state == State::kWaiting || job.state == State::kUnwanted) {
    job.state = State::kUnwanted;  // read here instead, now
    return false;
  }
  changed_.wait(hold, [&job] { return job.state == State::kDone; });
  source = std::move(job.source);
  destination = std::move(job.destination);
  job.state = State::kUnwanted;
  return true;
}

void FolderPrefetch::serve() {
  std::unique_lock<std::mutex> hold(lock_);
  while (true) {
    Job* next = nullptr;
    changed_.wait(hold, [this, &next] {
      if (stopping_) return true;
      for (Job& job : jobs_) {
        if (job.state == State::kWaiting) {
          next = &job;
          return true;
        }
      }
      return false;
    });
    if (stopping_) return;
    next->state = State::kReading;
    const std::string source_folder = next->source_folder;
    const std::string destination_folder = next->destination_folder;
    hold.unlock();
    FolderListing source, destination;
    platform::ErrorCode ignored = 0;
    source.load(source_folder, ignored);
    destination.load(destination_folder, ignored);
    hold.lock();
    next->source = std::move(source);
    next->destination = std::move(destination);
    next->state = State::kDone;
    changed_.notify_all();
  }
}

}  // namespace bk::engine
