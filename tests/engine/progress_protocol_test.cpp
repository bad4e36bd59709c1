// The command protocol between the engine and a real thread answering it.
#include "engine/progress_protocol.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/message_pump.h"

namespace bk::engine {
namespace {

// A minimal stand-in for the progress thread: answers prepare and release, takes new-file
// to copying, and reads the shared values while the engine writes them.
class AnsweringThread {
 public:
  explicit AnsweringThread(ProgressProtocol& protocol) : protocol_(protocol) {
    protocol_.set_thread_running(true);
    worker_ = std::thread([this] { run(); });
  }
  ~AnsweringThread() {
    protocol_.set_command(kProgressEnd);
    worker_.join();
    protocol_.set_thread_running(false);
  }
  int prepares() const { return prepares_.load(); }
  int releases() const { return releases_.load(); }

 private:
  void run() {
    for (;;) {
      int command = protocol_.command();
      if (command == kProgressEnd) return;
      // Counted before the answer: the answer wakes the engine, which may read the count
      // at once. Only this thread changes a prepare or release request.
      if (command == kProgressPrepare) {
        ++prepares_;
        protocol_.answer(command, kProgressReady);
      }
      if (command == kProgressRelease) {
        ++releases_;
        protocol_.answer(command, kProgressReady);
      }
      if (command == kProgressNewFile) protocol_.answer(command, kProgressCopying);
      // Read everything the engine writes, as the drawing does.
      volatile std::size_t sink = protocol_.file_text().size() + protocol_.counts().label.size();
      (void)sink;
      (void)protocol_.transferred_megabytes();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ProgressProtocol& protocol_;
  std::atomic<int> prepares_{0};
  std::atomic<int> releases_{0};
  std::thread worker_;
};

TEST(ProgressProtocolTest, PrepareAndReleaseWaitForTheThreadsAnswer) {
  ProgressProtocol protocol;
  AnsweringThread thread(protocol);
  for (int list = 0; list < 5; ++list) {
    ASSERT_TRUE(protocol.prepare());
    EXPECT_EQ(protocol.command(), kProgressReady);
    protocol.set_file_megabytes(" ", 2);
    protocol.request_new_file();
    for (int file = 0; file < 20; ++file) {
      protocol.set_file("C:\\Docs\\a.txt", 5u << 20);
      protocol.request_new_file();
      protocol.set_transferred_bytes(3u << 20);
      protocol.add_processed(1);
      protocol.request_counter();
    }
    protocol.set_idle();
  }
  ASSERT_TRUE(protocol.release());
  EXPECT_EQ(protocol.command(), kProgressIdle);
  EXPECT_EQ(thread.prepares(), 5);
  EXPECT_EQ(thread.releases(), 1);
  EXPECT_EQ(protocol.counts().processed, 100);
}

TEST(ProgressProtocolTest, WithoutAThreadRequestsReturnAtOnce) {
  ProgressProtocol protocol;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(protocol.prepare());
  protocol.show_list_start();
  EXPECT_EQ(protocol.command(), kProgressCounter) << "the list start's last request stands";
  EXPECT_FALSE(protocol.release());
  EXPECT_EQ(protocol.command(), kProgressIdle);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(ProgressProtocolTest, AnswerNeverOverwritesANewerRequest) {
  ProgressProtocol protocol;
  protocol.request_new_file();
  int seen = protocol.command();
  protocol.request_counter();  // the engine moves on before the thread answers
  EXPECT_FALSE(protocol.answer(seen, kProgressCopying));
  EXPECT_EQ(seen, kProgressCounter);
  EXPECT_EQ(protocol.command(), kProgressCounter);
}

TEST(ProgressProtocolTest, SharedValuesAreStoredAsTheThreadDrawsThem) {
  ProgressProtocol protocol;
  protocol.set_file("E:\\x", (7u << 20) + 12345);
  EXPECT_EQ(protocol.file_megabytes(), 7);
  protocol.set_transferred_bytes((1u << 20) - 1);
  EXPECT_EQ(protocol.transferred_megabytes(), 0);
  protocol.set_transferred_bytes(std::uint64_t{4} << 30);
  EXPECT_EQ(protocol.transferred_megabytes(), 4096);
  protocol.set_file("E:\\y", 100);
  EXPECT_EQ(protocol.file_megabytes(), 0);
  EXPECT_EQ(protocol.transferred_megabytes(), 0) << "a new file starts with an empty bar";

  // A long path is kept whole, so that the path line can show its end (the file's name).
  std::string path(258, 'a');
  path += "表";
  for (int i = 0; i < 100; ++i) path += "\\?U01F600";
  protocol.set_file(path, 0);
  EXPECT_EQ(protocol.file_text(), path);

  protocol.set_label("差分差分差分差分差分");  // 20 bytes: the 19-byte cut falls inside 分
  EXPECT_EQ(protocol.counts().label, "差分差分差分差分差");

  EXPECT_FALSE(protocol.take_repaint());
  protocol.request_repaint();
  EXPECT_TRUE(protocol.take_repaint());
  EXPECT_FALSE(protocol.take_repaint());
}

TEST(ProgressThreadCopyCallbackTest, PumpsStoresMegabytesAndCancelsOnAbort) {
  ProgressProtocol protocol;
  bool abort_flag = false;
  bool cancel = false;
  int pumped = 0;
  MessagePump pump = [&] {
    ++pumped;
    if (pumped == 3) abort_flag = true;  // the button is pressed during the third dispatch
  };
  platform::CopyProgress progress = make_copy_progress(pump, protocol, abort_flag, cancel);
  progress(10u << 20, 0);
  progress(10u << 20, 2u << 20);
  EXPECT_EQ(protocol.transferred_megabytes(), 2);
  EXPECT_FALSE(cancel);
  progress(10u << 20, (5u << 20) + 7);
  EXPECT_EQ(pumped, 3);
  EXPECT_EQ(protocol.transferred_megabytes(), 5);
  EXPECT_TRUE(cancel);
}

}  // namespace
}  // namespace bk::engine
