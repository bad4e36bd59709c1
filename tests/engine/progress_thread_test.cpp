// The progress thread's commands and drawing, through a recording painter.
#include "engine/progress_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bk::engine {
namespace {

// One painter call, flattened so that every kind fits one list. Fields a kind does not use keep
// their defaults: "text" leaves right and bottom at 0, and "acquire" stores the font unit in x.
struct Call {
  Call(std::string what_, int x_ = 0, int y_ = 0, int right_ = 0, int bottom_ = 0,
       std::string text_ = {}, Rgb background_ = {})
      : what(std::move(what_)), x(x_), y(y_), right(right_), bottom(bottom_),
        text(std::move(text_)), background(background_) {}
  std::string what;  // acquire, release, text, frame, bar
  int x, y, right, bottom;
  std::string text;
  Rgb background;
};

// Records calls instead of drawing. In the tests with a real thread that thread records while the
// test reads, so the list is touched only under lock_.
class RecordingPainter : public ProgressPainter {
 public:
  bool acquire(int font_unit) override {
    record({"acquire", font_unit});
    return acquire_result;
  }
  void release() override { record({"release"}); }
  void draw_text(int x, int y, std::string_view text, Rgb background) override {
    // The view is copied into a string: the record outlives the call, and the viewed buffer may
    // not.
    record({"text", x, y, 0, 0, std::string(text), background});
  }
  void draw_frame(int left, int top, int right, int bottom) override {
    record({"frame", left, top, right, bottom});
  }
  void draw_bar(int left, int top, int right, int bottom) override {
    record({"bar", left, top, right, bottom});
  }

  // Returns a copy, so a caller can walk it while the thread goes on recording.
  std::vector<Call> calls() const {
    std::lock_guard<std::mutex> hold(lock_);
    return calls_;
  }
  void clear() {
    std::lock_guard<std::mutex> hold(lock_);
    calls_.clear();
  }
  // Waits (up to 5 s) until a recorded call satisfies `match`.
  bool wait_for(const std::function<bool(const Call&)>& match) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      // Each round looks at the whole list since the last clear(), so a call made before the wait
      // began also matches. Working on a copy keeps `match` outside the lock.
      for (const Call& c : calls()) {
        if (match(c)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // What acquire() reports; the attempt is recorded either way. It is not guarded by lock_, so set
  // it before a request can reach the painter.
  bool acquire_result = true;

 private:
  void record(Call call) {
    std::lock_guard<std::mutex> hold(lock_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex lock_;
  std::vector<Call> calls_;
};

int count(const std::vector<Call>& calls, const std::string& what) {
  int n = 0;
  for (const Call& c : calls) n += c.what == what;
  return n;
}

TEST(ProgressThreadTest, RealThreadDrawsARunFromPrepareToEnd) {
  ProgressProtocol protocol;
  // Font unit u = 7 and a line of 100 characters give the coordinates expected below: left edge 14
  // = 2u, path line at 28 = 4u, frame and bar at 49 = 7u, right edge 714 = 14 + 100u.
  protocol.set_layout(7, 100);
  RecordingPainter painter;
  {
    ProgressThread thread;
    ASSERT_TRUE(thread.start(protocol, painter));
    EXPECT_EQ(protocol.command(), kProgressIdle);
    EXPECT_TRUE(protocol.thread_running());

    ASSERT_TRUE(protocol.prepare());
    // prepare() returns only after the thread's answer, so the acquire is already recorded and no
    // wait_for is needed.
    EXPECT_EQ(painter.calls().at(0).what, "acquire");
    EXPECT_EQ(painter.calls().at(0).x, 7);

    protocol.set_label("ファイル");
    protocol.set_total(10);
    protocol.set_processed(3);
    protocol.set_file("C:\\Docs\\a.txt", 10u << 20);
    protocol.request_new_file();
    // The path has 13 bytes and is padded to the line width of 100, so a shorter path also covers
    // what a longer one left behind.
    std::string expected_path = "C:\\Docs\\a.txt" + std::string(100 - 13, ' ');
    EXPECT_TRUE(painter.wait_for([&](const Call& c) {
      return c.what == "text" && c.x == 14 && c.y == 28 && c.text == expected_path &&
             c.background == kPathLineBackground;
    }));
    EXPECT_TRUE(painter.wait_for([](const Call& c) {
      return c.what == "frame" && c.x == 14 && c.y == 49 && c.right == 714 && c.bottom == 53;
    }));
    EXPECT_EQ(protocol.command(), kProgressCopying);
    protocol.set_transferred_bytes(5u << 20);
    // 5 of 10 MiB ends the bar at 714 * 5 / 10 = 357: the share is taken of the right edge's
    // coordinate, not of the 700 between the edges. The bottom is 49 plus the bar pen's 3, where
    // the frame has 49 + 4.
    EXPECT_TRUE(painter.wait_for([](const Call& c) {
      return c.what == "bar" && c.x == 14 && c.y == 49 && c.right == 357 && c.bottom == 52;
    }));

    protocol.request_counter();
    std::string line = "経過(ファイル 3 / 10";
    // size() counts bytes, and a double-byte character takes two, so the padding fills 50 bytes
    // rather than 50 characters.
    line += std::string(50 - line.size(), ' ');
    EXPECT_TRUE(painter.wait_for([&](const Call& c) {
      return c.what == "text" && c.x == 210 && c.y == 7 && c.text == line &&
             c.background == kWindowBackground;
    }));
    EXPECT_TRUE(painter.wait_for([](const Call& c) {
      return c.what == "text" && c.y == 28 && c.text == std::string(100, ' ') &&
             c.background == kClearedLineBackground;
    }));
    // The counts shown follow the engine while the counter request stands.
    protocol.set_processed(4);
    EXPECT_TRUE(painter.wait_for([](const Call& c) {
      // rfind from position 0 is a prefix test; the padding after the counts does not matter here.
      return c.what == "text" && c.text.rfind("経過(ファイル 4 / 10", 0) == 0;
    }));

    ASSERT_TRUE(protocol.release());
    EXPECT_EQ(protocol.command(), kProgressIdle);
    EXPECT_EQ(painter.calls().back().what, "release");
    thread.stop();
    EXPECT_FALSE(thread.running());
    EXPECT_FALSE(protocol.thread_running());
  }
  // Counted after the thread object is gone: neither stop() nor the destructor may release a
  // second time.
  EXPECT_EQ(count(painter.calls(), "acquire"), 1);
  EXPECT_EQ(count(painter.calls(), "release"), 1);
}

TEST(ProgressThreadTest, EndRequestWhilePreparedReleasesAndStopsOnce) {
  ProgressProtocol protocol;
  RecordingPainter painter;
  ProgressThread thread;
  ASSERT_TRUE(thread.start(protocol, painter));
  EXPECT_FALSE(thread.start(protocol, painter)) << "one thread per program";
  ASSERT_TRUE(protocol.prepare());
  // No release() came before, so the end request itself has to give the painter's resources back.
  // The second stop() must find nothing left to do.
  thread.stop();
  thread.stop();
  EXPECT_EQ(count(painter.calls(), "release"), 1);
  EXPECT_FALSE(protocol.prepare()) << "no thread answers any more: no wait";
}

// Runs `step` on a thread of its own; when it has not returned within 5 s the test fails
// and the program ends (a step that waits for a wake-up that never comes never returns).
void within_five_seconds(const char* what, std::function<void()> step) {
  // Shared with the detached thread, which may still be inside set_value() when this function has
  // returned.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([step = std::move(step), done] {
    step();
    done->set_value();
  }).detach();
  if (finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return;
  ADD_FAILURE() << what << " did not return";
  // _Exit flushes no streams, so the failure text would be lost without this. Returning instead is
  // no option: the stuck step still refers to the test's local variables.
  std::fflush(nullptr);
  std::_Exit(1);
}

int index_of(const std::vector<Call>& calls, const std::function<bool(const Call&)>& match) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (match(calls[i])) return static_cast<int>(i);
  }
  return -1;
}

// With an hour between passes only the wake-up can bring a request to the thread: each
// request is drawn or answered at once, and the list start returns with its lines drawn.
TEST(ProgressThreadTest, RequestsWakeTheThreadAndTheListStartWaitsUntilDrawn) {
  ProgressProtocol protocol;
  protocol.set_layout(7, 100);
  RecordingPainter painter;
  ProgressThread thread(std::chrono::hours(1));
  ASSERT_TRUE(thread.start(protocol, painter));

  within_five_seconds("prepare", [&] { EXPECT_TRUE(protocol.prepare()); });
  ASSERT_EQ(painter.calls().size(), 1u);
  EXPECT_EQ(painter.calls()[0].what, "acquire");

  protocol.set_label("ミラー(全て)");
  protocol.set_total(5);
  protocol.set_processed(0);
  protocol.set_file_megabytes(" ", 2);
  within_five_seconds("list start", [&] { protocol.show_list_start(); });
  // Taken once, without waiting: whatever show_list_start() promises must be recorded by now.
  const std::vector<Call> calls = painter.calls();
  const int path_line = index_of(calls, [](const Call& c) {
    return c.what == "text" && c.y == 28 && c.text == std::string(100, ' ') &&
           c.background == kPathLineBackground;
  });
  const int cleared_line = index_of(calls, [](const Call& c) {
    return c.what == "text" && c.y == 28 && c.text == std::string(100, ' ') &&
           c.background == kClearedLineBackground;
  });
  std::string line = "経過(ミラー(全て) 0 / 5";
  line += std::string(50 - line.size(), ' ');
  const int progress_line = index_of(calls, [&](const Call& c) {
    return c.what == "text" && c.x == 210 && c.y == 7 && c.text == line &&
           c.background == kWindowBackground;
  });
  // Checked apart from the order below, because a missing path line (-1) would still count as
  // lying before the cleared one.
  EXPECT_NE(path_line, -1) << "the new-file request was drawn before the return";
  EXPECT_NE(progress_line, -1) << "the progress line was drawn before the return";
  EXPECT_LT(path_line, cleared_line);
  EXPECT_LT(cleared_line, progress_line);
  EXPECT_EQ(protocol.command(), kProgressCounter);

  within_five_seconds("release", [&] { EXPECT_TRUE(protocol.release()); });
  EXPECT_EQ(painter.calls().back().what, "release");
  EXPECT_EQ(protocol.command(), kProgressIdle);
  // Stopping needs the wake-up too, or the join would last out the hour.
  within_five_seconds("stop", [&] { thread.stop(); });
  EXPECT_FALSE(protocol.thread_running());
}

// Single passes, without timing.
class ProgressPassTest : public testing::Test {
 protected:
  void SetUp() override { protocol.set_layout(7, 100); }
  // Runs one round of the thread's loop on the test's own thread; false means the loop would end.
  // `prepared` is a member so that successive passes share it.
  bool pass() { return progress_thread_pass(protocol, painter, prepared); }
  ProgressProtocol protocol;
  RecordingPainter painter;
  bool prepared = false;
};

TEST_F(ProgressPassTest, NewFileDrawsPathFrameAndBarInOnePass) {
  // Set directly, since prepare() needs a running thread to answer it.
  protocol.set_command(kProgressPrepare);
  pass();
  EXPECT_EQ(protocol.command(), kProgressReady);
  painter.clear();
  protocol.set_file("x", 0);
  protocol.request_new_file();
  pass();
  std::vector<Call> calls = painter.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].what, "text");
  EXPECT_EQ(calls[1].what, "frame");
  EXPECT_EQ(calls[2].what, "bar");
  EXPECT_EQ(calls[2].right, 14) << "a file under 1 MiB: the bar stays at its start";
  EXPECT_EQ(protocol.command(), kProgressCopying);
}

TEST_F(ProgressPassTest, RepaintOnlyWhileCopyingAndOnlyOnce) {
  protocol.set_command(kProgressPrepare);
  pass();
  protocol.set_label("差分(全て)");
  protocol.set_total(2);
  protocol.set_command(kProgressCounter);
  protocol.request_repaint();
  painter.clear();
  pass();
  // The two texts are the cleared path line and the progress line. The repaint flag is not used up
  // by this pass.
  EXPECT_EQ(count(painter.calls(), "text"), 2) << "no repaint outside copying";

  protocol.set_file("E:\\a", 3u << 20);
  protocol.request_new_file();
  painter.clear();
  pass();  // copying now, with the flag still set from before
  std::vector<Call> calls = painter.calls();
  // Three calls for the new file (path, frame, bar), then three for the repaint (path, frame,
  // progress line).
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[2].what, "bar");
  EXPECT_EQ(calls[3].what, "text");
  EXPECT_EQ(calls[3].text, calls[0].text) << "the path line again";
  EXPECT_EQ(calls[4].what, "frame");
  EXPECT_EQ(calls[5].text, "経過(差分(全て) 0 / 2                    ");
  EXPECT_EQ(calls[5].x, 210);
  painter.clear();
  pass();
  EXPECT_EQ(painter.calls().size(), 1u) << "the flag was cleared: the bar only";
  protocol.request_repaint();
  painter.clear();
  pass();
  // The usual bar plus the three repaint calls.
  EXPECT_EQ(painter.calls().size(), 4u) << "activation while copying redraws once";
}

TEST_F(ProgressPassTest, NothingIsDrawnWithoutResources) {
  painter.acquire_result = false;
  protocol.set_command(kProgressPrepare);
  pass();
  EXPECT_EQ(protocol.command(), kProgressReady) << "the engine is answered anyway";
  protocol.request_new_file();
  pass();
  protocol.request_counter();
  pass();
  protocol.set_command(kProgressRelease);
  pass();
  // Without a successful acquire the release request must not reach the painter either.
  EXPECT_EQ(painter.calls().size(), 1u);  // the failed acquire only
}

TEST_F(ProgressPassTest, SecondPrepareReleasesTheFirstAndIdleValuesDoNothing) {
  protocol.set_command(kProgressPrepare);
  pass();
  protocol.set_command(kProgressPrepare);
  pass();
  std::vector<Call> calls = painter.calls();
  // Acquire, release, acquire: the second prepare gives back the first set before taking a new
  // one, so the two never overlap.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].what, "release");
  for (int value : {kProgressReady, kProgressIdle, 4, 42}) {
    protocol.set_command(value);
    // True keeps the loop going, even for a value that asks for nothing.
    EXPECT_TRUE(pass());
  }
  EXPECT_EQ(painter.calls().size(), 3u);
  protocol.set_command(kProgressEnd);
  EXPECT_FALSE(pass());
  // The second acquire is still held at this point, so ending has to release it.
  EXPECT_EQ(painter.calls().back().what, "release");
}

}  // namespace
}  // namespace bk::engine
