// The progress thread's command loop; all drawing goes through the painter.
#include "engine/progress_thread.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/progress_geometry.h"
#include "engine/progress_path_line.h"
#include "engine/progress_texts.h"

namespace bk::engine {

namespace {

// Runs the progress thread, which turns the current command into calls on the painter. Each pass
// reads the command once and lets it fall through a chain of steps, so one pass can answer a
// request and go on to draw its result. start() hands the thread its protocol and painter and
// completes a ready handshake, and stop() sends the end request and joins. The `prepared` flag
// lives on the worker's stack and decides whether anything may be drawn.
constexpr int kProgressLinePadding = 50;

std::string progress_line(const char* format, const ProgressCounts& counts) {
  char line[128];
  // A label of at most 19 bytes and two int values leave ample room in the 128 bytes; snprintf
  // would cut a longer line.
  std::snprintf(line, sizeof line, format, counts.label.c_str(), counts.processed, counts.total);
  return line;
}

void draw_empty_frame(ProgressPainter& painter, int u, int line_width) {
  // With u = 7 and line_width = 100 the x values are 14 and 714, which are 700 or 100 units apart.
  painter.draw_frame(2 * u, 7 * u, (line_width + 2) * u, 7 * u + frame_pen_width(u));
}

void draw_path_line_and_frame(ProgressProtocol& protocol, ProgressPainter& painter, int u,
                              int line_width) {
  std::string line = progress_path_line(protocol.file_text(), line_width);
  // The padding overwrites what a longer previous path left on the line.
  painter.draw_text(2 * u, 4 * u, pad_with_spaces(line, line_width), kPathLineBackground);
  draw_empty_frame(painter, u, line_width);
}

}  // namespace

bool progress_thread_pass(ProgressProtocol& protocol, ProgressPainter& painter, bool& prepared) {
  int command = protocol.command();
  const int u = protocol.font_unit();
  const int line_width = protocol.line_width();

  if (command == kProgressPrepare) {
    // A repeated prepare request gives back the old resources before new ones are acquired.
    if (prepared) painter.release();
    prepared = painter.acquire(u);
    // Ready is answered even when acquire() fails. The engine goes on, and the drawing steps are
    // skipped while `prepared` is false.
    if (protocol.answer(command, kProgressReady)) command = kProgressReady;
  }
  if (command == kProgressRelease) {
    // The resources are given back before the answer, so they are already gone when
    // ProgressProtocol::release() returns true.
    if (prepared) painter.release();
    prepared = false;
    if (protocol.answer(command, kProgressReady)) command = kProgressReady;
  }
  // The command changes to copying before the drawing starts, so a request written during the
  // drawing stays in place for a later pass.
  if (command == kProgressNewFile && protocol.answer(command, kProgressCopying)) {
    command = kProgressCopying;
    if (prepared) draw_path_line_and_frame(protocol, painter, u, line_width);
  }
  if (command == kProgressCopying && prepared) {
    int end = bar_end_x(u, line_width, protocol.transferred_megabytes(), protocol.file_megabytes());
    painter.draw_bar(2 * u, 7 * u, end, 7 * u + bar_pen_width(u));
  }
  // This request is not answered: the command stays at counter, and each further pass draws the
  // current counts again.
  if (command == kProgressCounter && prepared) {
    painter.draw_text(2 * u, 4 * u, std::string(line_width, ' '), kClearedLineBackground);
    draw_empty_frame(painter, u, line_width);
    std::string line = progress_line(kProgressLineFormat, protocol.counts());
    painter.draw_text(30 * u, u, pad_with_spaces(line, kProgressLinePadding), kWindowBackground);
  }
  // take_repaint() comes last because it clears the flag. A request made outside copying, or while
  // unprepared, stays pending.
  if (command == kProgressCopying && prepared && protocol.take_repaint()) {
    draw_path_line_and_frame(protocol, painter, u, line_width);
    painter.draw_text(30 * u, u, progress_line(kProgressLineRepaintFormat, protocol.counts()),
                      kWindowBackground);
  }
  if (command == kProgressEnd) {
    if (prepared) painter.release();
    prepared = false;
    return false;
  }
  return true;
}

ProgressThread::~ProgressThread() { stop(); }

bool ProgressThread::start(ProgressProtocol& protocol, ProgressPainter& painter) {
  if (worker_.joinable()) return false;
  protocol_ = &protocol;
  protocol.set_command(kProgressIdle);
  // This must precede wait_for_command() below, which returns at once while no thread is marked as
  // running.
  protocol.set_thread_running(true);
  try {
    // The local copy lets the worker run without capturing `this`.
    const std::chrono::milliseconds interval = pass_interval_;
    worker_ = std::thread([&protocol, &painter, interval] {
      // Passes may run before the engine writes idle, but ready matches no step, so they draw
      // nothing.
      protocol.set_command(kProgressReady);
      bool prepared = false;
      while (true) {
        protocol.begin_pass();
        const bool go_on = progress_thread_pass(protocol, painter, prepared);
        protocol.end_pass();
        if (!go_on) break;
        protocol.wait_between_passes(interval);
      }
      protocol.set_thread_running(false);
    });
  } catch (const std::system_error&) {
    protocol.set_thread_running(false);
    return false;
  }
  protocol.wait_for_command(kProgressReady);
  protocol.set_command(kProgressIdle);
  return true;
}

void ProgressThread::stop() {
  if (!worker_.joinable()) return;
  // set_command() also wakes a worker sleeping between passes, so the join need not wait out the
  // interval.
  protocol_->set_command(kProgressEnd);
  worker_.join();
  protocol_->set_thread_running(false);
}

}  // namespace bk::engine
