// The shutdown countdown: its state, where its texts go, and the loop that runs it.
//
// The loop is portable; the overlay window that it draws on and that delivers the user's
// cancel is behind CountdownSurface (Win32 in the program, a recorder in tests).
#pragma once

#include <string>
#include <string_view>

namespace bk::endrun {

// 99 steps of 100 ms; the number shown is value / 10, so 9 for ten steps down to 0 for
// the last nine. The value only ever goes down and stops at 0.
class Countdown {
 public:
  static constexpr int kStartValue = 99;
  static constexpr unsigned kStepMilliseconds = 100;

  int value() const { return value_; }
  int shown_number() const { return value_ / 10; }
  bool cancelled() const { return cancelled_; }

  // True while steps remain and nobody cancelled.
  bool counting() const { return value_ > 0 && !cancelled_; }

  // True when the countdown ran out without a cancel: the power-off goes ahead.
  bool expired() const { return value_ == 0 && !cancelled_; }

  // A left click or a close request on the overlay. Once cancelled, always cancelled.
  void cancel() { cancelled_ = true; }

  void step() {
    if (value_ > 0) --value_;
  }

 private:
  int value_ = kStartValue;
  bool cancelled_ = false;
};

// Where the overlay and its two texts go, from the work area's right and bottom edges and
// the font unit.
struct CountdownLayout {
  int overlay_width = 0;   // 2R
  int overlay_height = 0;  // 2B
  int number_x = 0;        // R/2 - 21u
  int number_y = 0;        // B/2
  int message_x = 0;       // R/2 - 22u
  int message_y = 0;       // B/2 + 5u
};

CountdownLayout countdown_layout(int work_right, int work_bottom, int font_unit);

// What the countdown loop needs from the overlay.
class CountdownSurface {
 public:
  virtual ~CountdownSurface() = default;
  // Handles at most one waiting window message, without waiting for one.
  virtual void dispatch_one_message() = 0;
  virtual void draw_number(int x, int y, std::string_view text) = 0;
  virtual void draw_message(int x, int y, std::string_view text) = 0;
  virtual void sleep_milliseconds(unsigned milliseconds) = 0;
};

// Runs the countdown to its end or to a cancel. Each step: one message, the cancel test,
// the number, the message, one step down, a 100 ms pause. Returns countdown.expired().
bool run_countdown(Countdown& countdown, CountdownSurface& surface,
                   const CountdownLayout& layout);

}  // namespace bk::endrun
