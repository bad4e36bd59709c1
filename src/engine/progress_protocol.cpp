// Requests to the progress thread and the values it draws, shared race-free.
#include "engine/progress_protocol.h"

#include <chrono>
#include <thread>

#include "text/sjis.h"

namespace bk::engine {

namespace {

constexpr auto kAnswerPoll = std::chrono::milliseconds(10);

int megabytes_of(std::uint64_t bytes) { return static_cast<int>(bytes >> 20); }

}  // namespace

bool ProgressProtocol::wait_for_answer() {
  while (command_.load() != kProgressReady) {
    if (!thread_running_.load()) {
      command_.store(kProgressIdle);
      return false;
    }
    std::this_thread::sleep_for(kAnswerPoll);
  }
  return true;
}

bool ProgressProtocol::prepare() {
  if (!thread_running_.load()) return false;
  command_.store(kProgressPrepare);
  return wait_for_answer();
}

bool ProgressProtocol::release() {
  if (!thread_running_.load()) {
    command_.store(kProgressIdle);
    return false;
  }
  command_.store(kProgressRelease);
  bool answered = wait_for_answer();
  command_.store(kProgressIdle);
  return answered;
}

void ProgressProtocol::request_new_file() { command_.store(kProgressNewFile); }

void ProgressProtocol::request_counter() { command_.store(kProgressCounter); }

void ProgressProtocol::set_idle() { command_.store(kProgressIdle); }

void ProgressProtocol::set_file(std::string_view path, std::uint64_t size_bytes) {
  set_file_megabytes(path, megabytes_of(size_bytes));
}

void ProgressProtocol::set_file_megabytes(std::string_view path, int megabytes) {
  {
    std::lock_guard<std::mutex> hold(text_lock_);
    file_text_.assign(path.substr(0, text::cut_length(path, kProgressFileTextMax)));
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

void ProgressProtocol::set_command(int value) { command_.store(value); }

bool ProgressProtocol::answer(int& expected, int value) {
  return command_.compare_exchange_strong(expected, value);
}

void ProgressProtocol::set_thread_running(bool running) { thread_running_.store(running); }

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
    std::lock_guard<std::mutex> hold(text_lock_);
    counts.label = label_;
  }
  counts.processed = processed_.load();
  counts.total = total_.load();
  return counts;
}

int ProgressProtocol::font_unit() const { return font_unit_.load(); }

int ProgressProtocol::line_width() const { return line_width_.load(); }

bool ProgressProtocol::take_repaint() { return repaint_.exchange(false); }

}  // namespace bk::engine
