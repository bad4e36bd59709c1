// Requests to the progress thread and the values it draws, shared race-free.
#include "engine/progress_protocol.h"

#include <chrono>

#include "text/sjis.h"

namespace bk::engine {

namespace {

// Carries requests from the engine to the progress thread in one atomic command, and the values to
// draw in further atomics and two strings under text_lock_. Callers that need a result write the
// command under wake_lock_ and sleep on wake_ until the thread answers or a pass begun after the
// request has ended; the others store and return. The engine's waits also end once the thread is
// marked as not running. Sizes are kept in whole MiB, so 3,670,016 bytes count as 3.
int megabytes_of(std::uint64_t bytes) { return static_cast<int>(bytes >> 20); }

}  // namespace

void ProgressProtocol::post(int value) {
  {
    // Held for the store so that it cannot fall between a sleeper's test of its condition and its
    // going to sleep, where the notification would be lost.
    std::lock_guard<std::mutex> hold(wake_lock_);
    command_.store(value);
  }
  wake_.notify_all();
}

bool ProgressProtocol::wait_for_answer() {
  std::unique_lock<std::mutex> hold(wake_lock_);
  wake_.wait(hold, [this] {
    return command_.load() == kProgressReady || !thread_running_.load();
  });
  if (command_.load() == kProgressReady) return true;
  // The thread ended without answering, so the request is withdrawn instead of staying posted with
  // nobody to serve it.
  command_.store(kProgressIdle);
  return false;
}

bool ProgressProtocol::prepare() {
  if (!thread_running_.load()) return false;
  post(kProgressPrepare);
  return wait_for_answer();
}

bool ProgressProtocol::release() {
  if (!thread_running_.load()) {
    command_.store(kProgressIdle);
    return false;
  }
  post(kProgressRelease);
  bool answered = wait_for_answer();
  // An answered release leaves the command at ready; idle must replace it here, after the wait
  // that looks for ready.
  command_.store(kProgressIdle);
  return answered;
}

void ProgressProtocol::request_new_file() { command_.store(kProgressNewFile); }

void ProgressProtocol::request_counter() { command_.store(kProgressCounter); }

void ProgressProtocol::request_and_wait_drawn(int value,
                                              std::chrono::steady_clock::time_point deadline) {
  // begin_pass() needs the same lock, so storing the command and reading the pass number form one
  // step for the thread.
  std::unique_lock<std::mutex> hold(wake_lock_);
  command_.store(value);
  // A pass that begins after this point reads the request; passes are one at a time, so
  // it has drawn the request once passes_ended_ reaches its number.
  const std::uint64_t drawn_at = passes_begun_ + 1;
  hold.unlock();
  wake_.notify_all();
  hold.lock();
  // With 7 passes begun and 6 ended, the request waits for pass 8: pass 7 may have read the older
  // command, so its end is not enough.
  wake_.wait_until(hold, deadline, [this, drawn_at] {
    return passes_ended_ >= drawn_at || !thread_running_.load();
  });
}

void ProgressProtocol::show_list_start() {
  if (!thread_running_.load()) {
    request_new_file();
    request_counter();
    return;
  }
  // One deadline serves both waits: if the first takes 70 ms of the 100, the second has 30 left.
  // Even after it has expired, the counter request is still written.
  const auto deadline = std::chrono::steady_clock::now() + kProgressDrawWaitLimit;
  request_and_wait_drawn(kProgressNewFile, deadline);
  request_and_wait_drawn(kProgressCounter, deadline);
}

void ProgressProtocol::set_idle() { command_.store(kProgressIdle); }

void ProgressProtocol::set_file(std::string_view path, std::uint64_t size_bytes) {
  set_file_megabytes(path, megabytes_of(size_bytes));
}

void ProgressProtocol::set_file_megabytes(std::string_view path, int megabytes) {
  {
    std::lock_guard<std::mutex> hold(text_lock_);
    file_text_.assign(path);
  }
  file_megabytes_.store(megabytes);
  transferred_megabytes_.store(0);
}

void ProgressProtocol::set_transferred_bytes(std::uint64_t transferred_bytes) {
  transferred_megabytes_.store(megabytes_of(transferred_bytes));
}

void ProgressProtocol::set_label(std::string_view label) {
  std::lock_guard<std::mutex> hold(text_lock_);
  label_.assign(label.substr(0, text::cut_length(label, kProgressLabelMax)));
}

void ProgressProtocol::set_processed(int processed) { processed_.store(processed); }

void ProgressProtocol::add_processed(int delta) { processed_.fetch_add(delta); }

void ProgressProtocol::set_total(int total) { total_.store(total); }

void ProgressProtocol::set_layout(int font_unit, int line_width) {
  font_unit_.store(font_unit);
  line_width_.store(line_width);
}

void ProgressProtocol::request_repaint() { repaint_.store(true); }

int ProgressProtocol::command() const { return command_.load(); }

void ProgressProtocol::set_command(int value) { post(value); }

void ProgressProtocol::wait_for_command(int value) {
  std::unique_lock<std::mutex> hold(wake_lock_);
  wake_.wait(hold, [this, value] { return command_.load() == value || !thread_running_.load(); });
}

void ProgressProtocol::begin_pass() {
  std::lock_guard<std::mutex> hold(wake_lock_);
  ++passes_begun_;
}

void ProgressProtocol::end_pass() {
  {
    std::lock_guard<std::mutex> hold(wake_lock_);
    ++passes_ended_;
    command_after_pass_ = command_.load();
  }
  wake_.notify_all();
}

void ProgressProtocol::wait_between_passes(std::chrono::milliseconds interval) {
  std::unique_lock<std::mutex> hold(wake_lock_);
  // The condition is tested before sleeping too, so a request stored without a wake-up skips the
  // sleep if it changed the command in time; once asleep, the thread sees it when the interval
  // ends.
  wake_.wait_for(hold, interval, [this] { return command_.load() != command_after_pass_; });
}

bool ProgressProtocol::answer(int& expected, int value) {
  if (!command_.compare_exchange_strong(expected, value)) return false;
  // Taking the lock orders the answer before the wake-up of an engine that waits for it.
  { std::lock_guard<std::mutex> hold(wake_lock_); }
  wake_.notify_all();
  return true;
}

void ProgressProtocol::set_thread_running(bool running) {
  {
    // An engine in prepare() or release() waits without a time limit, so clearing this flag and
    // waking it is what frees it when the thread ends unanswered.
    std::lock_guard<std::mutex> hold(wake_lock_);
    thread_running_.store(running);
  }
  wake_.notify_all();
}

bool ProgressProtocol::thread_running() const { return thread_running_.load(); }

std::string ProgressProtocol::file_text() const {
  std::lock_guard<std::mutex> hold(text_lock_);
  return file_text_;
}

int ProgressProtocol::file_megabytes() const { return file_megabytes_.load(); }

int ProgressProtocol::transferred_megabytes() const { return transferred_megabytes_.load(); }

ProgressCounts ProgressProtocol::counts() const {
  ProgressCounts counts;
  {
    // The lock covers the label alone; the two counts are read one after the other, so the three
    // values need not stem from the same moment.
    std::lock_guard<std::mutex> hold(text_lock_);
    counts.label = label_;
  }
  counts.processed = processed_.load();
  counts.total = total_.load();
  return counts;
}

int ProgressProtocol::font_unit() const { return font_unit_.load(); }

int ProgressProtocol::line_width() const { return line_width_.load(); }

// Reads and clears in one step, so a request arriving at the same time is either returned now or
// kept for the next call.
bool ProgressProtocol::take_repaint() { return repaint_.exchange(false); }

}  // namespace bk::engine
