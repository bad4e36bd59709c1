// The workers of the copy stage and the engine's side of handing out and taking back.
#include "engine/copy_stage.h"

#include <chrono>
#include <cstdint>
#include <system_error>
#include <utility>

#include "platform/copy.h"
#include "platform/name_compare.h"
#include "platform/volumes.h"

namespace bk::engine {

namespace {

// Copies handed out per worker: one copying, one ready to start the moment it ends.
constexpr std::size_t kCopiesPerWorker = 2;
constexpr std::chrono::milliseconds kPumpInterval{10};
constexpr unsigned kFixedDriveThreads = 4;
constexpr unsigned kRemovableDriveThreads = 2;
constexpr std::uint64_t kRemovableDriveLargestCopy = 4u << 20;
constexpr int kTicketShift = 48;
constexpr std::uint64_t kBytesMask = (std::uint64_t{1} << kTicketShift) - 1;

}  // namespace

bool CopyStage::ready() {
  if (!started_workers_) {
    started_workers_ = true;
    try {
      for (unsigned i = 0; i < plan_.threads; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // No more threads to be had: those started serve, or the engine copies alone.
    }
    depth_ = workers_.size() * kCopiesPerWorker;
  }
  return !workers_.empty();
}

CopyStage::~CopyStage() {
  cancel();
  {
    std::lock_guard<std::mutex> hold(lock_);
    ending_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool CopyStage::holds(std::string_view name) const {
  for (const Slot& slot : copies_) {
    if (platform::paths_equal(slot.copy.name, name)) return true;
  }
  return false;
}

void CopyStage::hand_out(StagedCopy copy) {
  room_held_ += copy.room;
  const std::uint16_t ticket = ++tickets_;
  newest_progress_.store(std::uint64_t{ticket} << kTicketShift);
  {
    std::lock_guard<std::mutex> hold(lock_);
    copies_.push_back({std::move(copy), State::kWaiting, ticket});
  }
  work_ready_.notify_one();
}

StagedCopy CopyStage::take_oldest(const std::function<void()>& while_waiting) {
  std::unique_lock<std::mutex> hold(lock_);
  while (copies_.front().state != State::kDone) {
    if (copy_done_.wait_for(hold, kPumpInterval) == std::cv_status::timeout) {
      hold.unlock();
      if (while_waiting) while_waiting();
      hold.lock();
    }
  }
  StagedCopy copy = std::move(copies_.front().copy);
  copies_.pop_front();
  --started_;
  hold.unlock();
  room_held_ -= copy.room;
  return copy;
}

std::uint64_t CopyStage::newest_transferred() const {
  return newest_progress_.load() & kBytesMask;
}

void CopyStage::note_progress(std::uint16_t ticket, std::uint64_t transferred) {
  const std::uint64_t mine = (std::uint64_t{ticket} << kTicketShift) | (transferred & kBytesMask);
  std::uint64_t seen = newest_progress_.load();
  while ((seen >> kTicketShift) == ticket && !newest_progress_.compare_exchange_weak(seen, mine)) {
  }
}

void CopyStage::cancel() {
  cancelled_ = true;
  std::lock_guard<std::mutex> hold(lock_);
  // The copies no worker took are done without being started.
  for (; started_ < copies_.size(); ++started_) copies_[started_].state = State::kDone;
}

void CopyStage::work() {
  std::unique_lock<std::mutex> hold(lock_);
  while (true) {
    work_ready_.wait(hold, [this] { return ending_ || started_ < copies_.size(); });
    if (started_ == copies_.size()) return;  // ending, nothing left to start
    Slot& slot = copies_[started_++];
    slot.state = State::kCopying;
    hold.unlock();

    StagedCopy& copy = slot.copy;
    copy.started = true;
    bool cut = false;
    const std::uint16_t ticket = slot.ticket;
    const platform::CopyProgress progress = [this, ticket, &cut](std::uint64_t,
                                                                 std::uint64_t transferred) {
      note_progress(ticket, transferred);
      if (cancelled_) cut = true;
    };
    copy.copied = platform::copy_file(copy.source, copy.destination, progress, &cut, copy.error);

    hold.lock();
    slot.state = State::kDone;
    copy_done_.notify_one();
  }
}

StagePlan stage_plan_for(const std::string& root) {
  if (platform::drive_is_removable(root)) {
    return {kRemovableDriveThreads, kRemovableDriveLargestCopy};
  }
  return {kFixedDriveThreads, UINT64_MAX};
}

}  // namespace bk::engine
