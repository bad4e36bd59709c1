// The countdown loop over a recording surface: steps, numbers, positions and cancels.
#include "endrun/countdown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "endrun/endrun_texts.h"

namespace bk::endrun {
namespace {

struct Drawn {
  int x, y;
  std::string text;
};

// Records what the loop draws; `on_message` plays the user at a given message pump.
class RecordingSurface : public CountdownSurface {
 public:
  // Gets the pump's index counted from 0; stays empty in the test where no user acts.
  std::function<void(int pump)> on_message;
  std::vector<Drawn> numbers, messages;
  std::vector<unsigned> sleeps;
  int pumps = 0;

  void dispatch_one_message() override {
    // Calling an empty std::function throws, hence the check. The count rises after the call, so
    // the first pump is number 0.
    if (on_message) on_message(pumps);
    ++pumps;
  }
  void draw_number(int x, int y, std::string_view text) override {
    // The view does not own its characters, so the text is copied to outlive the call.
    numbers.push_back({x, y, std::string(text)});
  }
  void draw_message(int x, int y, std::string_view text) override {
    messages.push_back({x, y, std::string(text)});
  }
  // Notes the wait without serving it, so a countdown of 99 x 100 ms takes no real time.
  void sleep_milliseconds(unsigned ms) override { sleeps.push_back(ms); }
};

TEST(CountdownLayout, PlacesTextsAroundTheMiddleOfTheWorkArea) {
  // The overlay is twice the work area's edges; the number starts 21 units left of the middle, the
  // message 22 units left and 5 units lower. For 1920 x 1040 and unit 7: 960 - 147 = 813, 960 -
  // 154 = 806, 520 + 35 = 555.
  struct Case {
    int right, bottom, unit;
    CountdownLayout want;
  } cases[] = {
      {1920, 1040, 7, {3840, 2080, 813, 520, 806, 555}},
      {1024, 768, 4, {2048, 1536, 428, 384, 424, 404}},
      {1365, 767, 12, {2730, 1534, 430, 383, 418, 443}},  // odd edges halve downwards
  };
  for (const Case& c : cases) {
    const CountdownLayout got = countdown_layout(c.right, c.bottom, c.unit);
    EXPECT_EQ(got.overlay_width, c.want.overlay_width) << c.right;
    EXPECT_EQ(got.overlay_height, c.want.overlay_height) << c.bottom;
    EXPECT_EQ(got.number_x, c.want.number_x) << c.right;
    EXPECT_EQ(got.number_y, c.want.number_y) << c.bottom;
    EXPECT_EQ(got.message_x, c.want.message_x) << c.right;
    EXPECT_EQ(got.message_y, c.want.message_y) << c.bottom;
  }
}

TEST(CountdownLoop, WithoutClickCountsNineToZeroAndExpires) {
  RecordingSurface surface;
  Countdown countdown;
  const CountdownLayout layout = countdown_layout(1920, 1040, 7);
  EXPECT_TRUE(run_countdown(countdown, surface, layout));

  EXPECT_EQ(countdown.value(), 0);
  EXPECT_TRUE(countdown.expired());
  ASSERT_EQ(surface.numbers.size(), 99u);
  ASSERT_EQ(surface.messages.size(), 99u);
  EXPECT_EQ(surface.pumps, 99);
  // Parentheses matter: 99 elements of 100 ms each, 9.9 s in all. Braces would make a vector of
  // the two values 99 and 100.
  EXPECT_EQ(surface.sleeps, std::vector<unsigned>(99, 100u));

  // 9 for ten steps, each following number for ten, 0 for the last nine.
  std::string shown;
  for (const Drawn& d : surface.numbers) shown += d.text;
  std::string want;
  for (int n = 9; n >= 1; --n) want += std::string(10, static_cast<char>('0' + n));
  want += std::string(9, '0');
  EXPECT_EQ(shown, want);

  for (const Drawn& d : surface.numbers) {
    EXPECT_EQ(d.x, 813);
    EXPECT_EQ(d.y, 520);
  }
  for (const Drawn& d : surface.messages) {
    EXPECT_EQ(d.x, 806);
    EXPECT_EQ(d.y, 555);
    EXPECT_EQ(d.text, kCountdownMessage);
  }
  // 44 bytes at one unit each make half the width 22 units, the offset that centres the message.
  EXPECT_EQ(surface.messages.front().text.size(), 44u);
}

TEST(CountdownLoop, ACancelStopsBeforeTheNextDrawingAndNeverExpires) {
  // Before the first drawing, after one, midway, and at index 98, the last of the 99 pumps.
  for (int cancel_at : {0, 1, 37, 98}) {
    RecordingSurface surface;
    Countdown countdown;
    surface.on_message = [&](int pump) {
      if (pump == cancel_at) countdown.cancel();
    };
    EXPECT_FALSE(run_countdown(countdown, surface, countdown_layout(1920, 1040, 7)))
        << cancel_at;
    EXPECT_TRUE(countdown.cancelled());
    EXPECT_FALSE(countdown.expired());
    EXPECT_EQ(surface.numbers.size(), static_cast<size_t>(cancel_at)) << cancel_at;
    // The value falls by one per completed drawing: a cancel at pump 37 leaves it 37 below the
    // start.
    EXPECT_EQ(countdown.value(), Countdown::kStartValue - cancel_at);
  }
}

TEST(CountdownLoop, ACancelAfterTheLastStepComesTooLate) {
  // The last message pump is before the last step; nothing is pumped after it.
  RecordingSurface surface;
  Countdown countdown;
  surface.on_message = [&](int pump) {
    // Pumps are numbered 0 to 98, so this never holds unless the loop pumps once more after the
    // last step.
    if (pump == 99) countdown.cancel();
  };
  EXPECT_TRUE(run_countdown(countdown, surface, countdown_layout(800, 600, 7)));
  EXPECT_EQ(surface.pumps, 99);
}

TEST(Countdown, NeverGoesBelowZero) {
  Countdown countdown;
  // More steps than the countdown has, so the surplus ones must leave 0 as it is.
  for (int i = 0; i < 250; ++i) countdown.step();
  EXPECT_EQ(countdown.value(), 0);
  EXPECT_EQ(countdown.shown_number(), 0);
  EXPECT_FALSE(countdown.counting());
  EXPECT_TRUE(countdown.expired());
  // Reaching zero is not enough for expired(): a cancel made afterwards still turns it false.
  countdown.cancel();
  EXPECT_FALSE(countdown.expired());
}

}  // namespace
}  // namespace bk::endrun
