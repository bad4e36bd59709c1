// The command variable and the shared values between the engine and the progress thread.
//
// The user-interface thread (engine, run driver, window procedure, copy callback) writes
// requests and values; the progress thread only reads the values and answers requests.
// Every member is safe to use from both threads at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace bk::engine {

// Values of the command variable.
inline constexpr int kProgressReady = -1;  // ready, or a prepare/release request answered
inline constexpr int kProgressIdle = 0;
inline constexpr int kProgressNewFile = 1;
inline constexpr int kProgressCopying = 2;
inline constexpr int kProgressCounter = 3;
inline constexpr int kProgressEnd = 5;
inline constexpr int kProgressPrepare = 7777777;
inline constexpr int kProgressRelease = 88888888;

// Byte limit of the shared label (its buffer holds one byte less). The file text is kept
// whole: paths have any length, and the path line shows the head and the end of each.
inline constexpr std::size_t kProgressLabelMax = 19;

// The longest the engine waits for the thread to draw a list's first lines (the fixed pause
// this replaces); a thread that answers in time ends the wait at once.
inline constexpr std::chrono::milliseconds kProgressDrawWaitLimit{100};

// Line width of the path line on a screen wide enough for it.
inline constexpr int kProgressFullLineWidth = 100;

// What the progress line shows: "経過(<label> <processed> / <total>".
struct ProgressCounts {
  std::string label;
  int processed = 0;
  int total = 0;
};

class ProgressProtocol {
 public:
  // ---- Engine side (user-interface thread) --------------------------------------------

  // Writes the prepare request, wakes the thread and waits until it answers with ready
  // (the thread then holds its drawing resources). Returns false at once, the command left
  // at idle, when no progress thread is running (engine tests without one).
  bool prepare();

  // Writes the release request, waits as prepare() does, then writes idle. False when no
  // thread is running (the command is then idle too).
  bool release();

  // Writes the new-file request: the thread shows the current file text and an empty bar,
  // then redraws the bar every pass. Does not wait and does not wake the thread: during
  // the copies of many small files its next pass (at most 40 ms later) is soon enough,
  // and a wake-up per file would cost the engine a system call per file.
  void request_new_file();

  // Writes the counter request: the thread clears the path line and bar and keeps the
  // progress line current. Does not wait or wake, as request_new_file().
  void request_counter();

  // The start of a list: the new-file request, then the counter request, each waking the
  // thread and waited for until a pass that began after it has drawn it, so that the new
  // list's cleared path line and bar and then its progress line are on screen before the
  // walk goes on. Both waits together end at kProgressDrawWaitLimit at the latest; without
  // a thread nothing waits. The command is the counter request afterwards.
  void show_list_start();

  // Writes idle (end of every list, after a release). Does not wait.
  void set_idle();

  // Sets the file about to be copied: its path (whole), its size in MiB (bytes / 2^20,
  // truncated) and transferred megabytes back to 0 so the new file's bar starts empty.
  void set_file(std::string_view path, std::uint64_t size_bytes);

  // The same with the size given in MiB directly (the engine's list-start "2 MiB, ' '").
  void set_file_megabytes(std::string_view path, int megabytes);

  // Copy progress: bytes copied so far of the current file (stored as MiB, truncated).
  void set_transferred_bytes(std::uint64_t transferred_bytes);

  // The progress line's content. The label is cut to 19 bytes on a character boundary.
  void set_label(std::string_view label);
  void set_processed(int processed);
  void add_processed(int delta);
  void set_total(int total);

  // Font unit u and the path line's width in characters; set when the window is created.
  void set_layout(int font_unit, int line_width);

  // Window procedure: the window was activated; the thread redraws once while copying.
  void request_repaint();

  // ---- Progress thread side -------------------------------------------------------------

  // The command as it stands now.
  int command() const;

  // Writes any value and wakes the thread (start-up handshake, end request, tests).
  void set_command(int value);

  // Waits until the command reads `value` (start-up handshake) or the thread has ended.
  void wait_for_command(int value);

  // The thread's pass bracket: begin_pass() before the pass reads the command,
  // end_pass() after its drawing (wakes an engine waiting for an answer or a drawing).
  void begin_pass();
  void end_pass();

  // Between passes: sleeps up to `interval`, or less when a request changes the command
  // from what the last pass left.
  void wait_between_passes(std::chrono::milliseconds interval);

  // Replaces `expected` by `value` only if the command still holds `expected`, so an
  // answer of the thread never overwrites a newer request of the engine. Returns whether
  // it was replaced (and wakes an engine waiting for the answer); on failure `expected`
  // receives the current command.
  bool answer(int& expected, int value);

  // Marks whether a progress thread is running (prepare/release only wait while it is);
  // wakes whoever waits for it.
  void set_thread_running(bool running);
  bool thread_running() const;

  std::string file_text() const;
  int file_megabytes() const;
  int transferred_megabytes() const;
  ProgressCounts counts() const;
  int font_unit() const;
  int line_width() const;

  // True once per repaint request: reading clears the flag.
  bool take_repaint();

 private:
  bool wait_for_answer();
  void request_and_wait_drawn(int value, std::chrono::steady_clock::time_point deadline);
  void post(int value);

  std::atomic<int> command_{kProgressIdle};
  std::atomic<bool> thread_running_{false};
  std::atomic<int> file_megabytes_{0};
  std::atomic<int> transferred_megabytes_{0};
  std::atomic<int> processed_{0};
  std::atomic<int> total_{0};
  std::atomic<int> font_unit_{7};
  std::atomic<int> line_width_{kProgressFullLineWidth};
  std::atomic<bool> repaint_{false};

  // Wake-ups in both directions. The command stays an atomic that either side may read
  // at any time; requests that someone waits for are written under wake_lock_ so that a
  // sleeping side cannot miss them.
  std::mutex wake_lock_;
  std::condition_variable wake_;
  std::uint64_t passes_begun_ = 0;     // guarded by wake_lock_
  std::uint64_t passes_ended_ = 0;     // guarded by wake_lock_
  int command_after_pass_ = kProgressIdle;  // guarded by wake_lock_

  mutable std::mutex text_lock_;  // guards the two texts below
  std::string file_text_;
  std::string label_;
};

}  // namespace bk::engine
