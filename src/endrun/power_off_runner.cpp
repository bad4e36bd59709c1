// The power-off runner's start, run and finish over files and the engine.
#include "endrun/power_off_runner.h"

#include <string>

#include "endrun/endrun_texts.h"
#include "dialog/message_dialog.h"
#include "platform/volumes.h"
#include "store/error_report.h"

namespace bk::endrun {

bool probe_free_space_queries() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    platform::DriveSpace space;
    platform::ErrorCode ignored = 0;
    if (platform::drive_space(std::string(1, letter) + ":\\", space, ignored)) return true;
  }
  return false;
}

RunnerStart read_runner_start() {
  RunnerStart start;
  start.free_space_queries = probe_free_space_queries();
  start.layout = store::read_layout();
  start.table = store::load_destination_table();
  return start;
}

bool go_on_after_earlier_errors(const AskQuestion& ask, int font_unit) {
  if (store::error_report_exists() && ask(kPreviousErrorQuestion, font_unit) == dialog::kFirstButton) {
    return false;
  }
  // The run starts a new report over the earlier one: without its copy the earlier report
  // would be lost (or an older copy put back in its place), so the runner stops instead.
  platform::ErrorCode error = 0;
  return store::keep_earlier_report(error);
}

bool run_power_off(const RunnerStart& start, engine::RunState& run,
                   engine::EngineServices& services, const engine::RunHooks& hooks) {
  run.free_space_queries = start.free_space_queries;
  run.eml_option = start.table.eml_option != 0;
  engine::refresh_volume_labels(run);
  if (!engine::run_whole(run, services, start.table, engine::RunRequest::kPowerOff,
                         engine::Destination{}, std::string(), hooks)) {
    return false;
  }
  return run.errors_occurred;
}

void finish_power_off(bool errors_occurred, const store::LayoutValues& layout,
                      bool progress_shown, int progress_x, int progress_y) {
  platform::ErrorCode ignored = 0;
  store::finish_report_with_earlier(errors_occurred, ignored);
  store::LayoutValues written = layout;
  if (progress_shown) {
    written.progress_left = progress_x;
    written.progress_top = progress_y;
  }
  store::write_layout(written, ignored);
}

}  // namespace bk::endrun
