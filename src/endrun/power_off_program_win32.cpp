// The power-off runner's start-up order, its progress window around the run, and the end
// with the shutdown sequence.
#include "endrun/power_off_program_win32.h"

#include <memory>
#include <string>

#include "dialog/message_dialog_win32.h"
#include "endrun/power_off_runner.h"
#include "endrun/runner_window_win32.h"
#include "endrun/shutdown_sequence_win32.h"
#include "engine/drive_probe.h"
#include "engine/message_pump_win32.h"
#include "engine/progress_display_win32.h"
#include "engine/progress_geometry.h"
#include "engine/screen_metrics_win32.h"
#include "platform/system.h"
#include "store/error_report.h"

namespace bk::endrun {

namespace {

int ask_in_question_mode(std::string_view message, int font_unit) {
  // The runner's question leaves the pointer where it is.
  return dialog::show_message(message, dialog::kQuestionMode, font_unit,
                              dialog::PointerPlacement::kKeep);
}

// The dialog's answer is dropped because it changes nothing: go_on_after_earlier_errors ends the
// program however this message is closed.
void tell_in_plain_mode(std::string_view message, int font_unit) {
  dialog::show_message(message, dialog::kPlainMode, font_unit, dialog::PointerPlacement::kKeep);
}

}  // namespace

int run_power_off_program(HINSTANCE instance) {
  // The drive probes ask every letter: an empty card reader must answer, not raise a box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // The countdown overlay is opened with this class at the very end, so the class has to exist
  // before anything else starts.
  if (!register_runner_window_class(instance)) return 0;
  RunnerStart start;
  start.free_space_queries = engine::probe_free_space_queries();
  const engine::FrameMetrics frame = engine::measure_frame_metrics();
  const engine::WorkArea work_area = engine::read_work_area();
  start.layout = store::read_layout();
  read_runner_table(start);
  const int font_unit = start.layout.font_unit;

  // This return comes before the timer and the display thread are started, so nothing has to be
  // undone. It also skips the shutdown sequence, so the PC stays on.
  const EarlierErrors earlier =
      go_on_after_earlier_errors(ask_in_question_mode, tell_in_plain_mode, font_unit);
  if (!earlier.go_on) return 0;

  // Needs one matching end_fine_timer on every path: the failed thread start below calls it at
  // once, otherwise run_shutdown_sequence does after its countdown.
  platform::begin_fine_timer();
  engine::ProgressProtocol protocol;
  engine::ProgressDisplay display(protocol);
  if (!display.start_thread()) {
    platform::end_fine_timer();
    return 0;
  }

  // The progress window is given the address of run->abort, so this object has to outlive the
  // window.
  auto run = std::make_unique<engine::RunState>();
  store::ErrorReport report;
  engine::EngineServices services{protocol, [] { engine::dispatch_one_message(); }, report};
  bool window_shown = false;
  engine::RunHooks hooks;
  // The first title opens the window and later ones only retitle it. If opening fails,
  // window_shown stays false and the next title tries again.
  hooks.title = [&](const std::string& title) {
    if (window_shown) {
      display.set_title(title);
      return;
    }
    window_shown = display.open_window(instance, title, frame, work_area, font_unit,
                                       start.layout.progress_left, start.layout.progress_top,
                                       &run->abort);
  };
  const bool errors_occurred = run_power_off(start, *run, services, hooks);

  engine::WindowPosition position;
  if (window_shown) {
    display.close_window();
    position = display.last_position();
  }
  display.stop_thread();
  // Written before the countdown, since a power-off may end the program. Without a window the
  // position passed here is ignored.
  finish_power_off(errors_occurred, earlier.earlier_kept, start.layout, window_shown, position.x, position.y);

  // Runs whether or not errors occurred; they only influence the report. Whether the user
  // cancelled does not change the exit code.
  run_shutdown_sequence(instance, kRunnerWindowClass, work_area.right, work_area.bottom,
                        font_unit);
  return 0;
}

}  // namespace bk::endrun
