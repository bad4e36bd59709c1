// The power-off runner's start, run and finish over files and the engine.
#include "endrun/power_off_runner.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog/message_dialog.h"
#include "endrun/endrun_texts.h"
#include "engine/drive_probe.h"
#include "platform/last_error.h"
#include "store/destination_check.h"
#include "store/error_report.h"

namespace bk::endrun {

std::vector<std::string> unusable_power_off(const store::DestinationTable& table) {
  std::vector<std::string> found;
  for (const std::string& entry : table.power_off) {
    if (store::is_usable_destination(entry) ||
        std::find(found.begin(), found.end(), entry) != found.end()) {
      continue;
    }
    found.push_back(entry);
  }
  return found;
}

// A failed read is not told to the user here. The result and error code wait in `start` until
// run_power_off turns an unreadable table into a report line.
void read_runner_table(RunnerStart& start) {
  start.table_read = store::read_destination_table(start.table, start.table_error);
}

RunnerStart read_runner_start() {
  RunnerStart start;
  start.free_space_queries = engine::probe_free_space_queries();
  start.layout = store::read_layout();
  read_runner_table(start);
  return start;
}

std::string earlier_report_not_kept_message(const std::string& file, platform::ErrorCode error) {
  const std::string system_text = platform::system_error_text(error);
  // The first call only measures, so a long path or system text is never cut off. For a length of
  // 120 the buffer gets 121 bytes, the last for the NUL, and the returned string holds 120.
  const int length = std::snprintf(nullptr, 0, kEarlierReportNotKeptFormat, file.c_str(),
                                   system_text.c_str());
  if (length <= 0) return std::string();
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  std::snprintf(text.data(), text.size(), kEarlierReportNotKeptFormat, file.c_str(),
                system_text.c_str());
  return std::string(text.data(), static_cast<std::size_t>(length));
}

EarlierErrors go_on_after_earlier_errors(const AskQuestion& ask, const TellUser& tell,
                                         int font_unit) {
  // Starts with go_on false, so both early returns below end the program without backup and
  // shutdown.
  EarlierErrors decided;
  // The question appears only when a report exists. Only the first button stops here; "いいえ" and a
  // closed dialog (0) both go on to keeping the report.
  if (store::error_report_exists() && ask(kPreviousErrorQuestion, font_unit) == dialog::kFirstButton) {
    return decided;
  }
  // The run starts a new report over the earlier one: without its copy the earlier report
  // would be lost, so the runner stops instead, and says why.
  platform::ErrorCode error = 0;
  std::string failed_file;
  // Also called when there is no earlier report. Only kNotKept stops the program, and earlier_kept
  // becomes true only for kKept, so the finish is not told of a copy that was not made now.
  const store::EarlierReport earlier = store::keep_earlier_report(error, failed_file);
  if (earlier == store::EarlierReport::kNotKept) {
    tell(earlier_report_not_kept_message(failed_file, error), font_unit);
    return decided;
  }
  decided.go_on = true;
  decided.earlier_kept = earlier == store::EarlierReport::kKept;
  return decided;
}

bool run_power_off(const RunnerStart& start, engine::RunState& run,
                   engine::EngineServices& services, const engine::RunHooks& hooks) {
  if (start.table_read == store::TableRead::kUnreadable) {
    // Which destinations to back up is not known: nothing is, and the report says why.
    platform::ErrorCode ignored = 0;
    services.report.start(ignored);
    services.report.add_line(store::table_unreadable_line(
        platform::system_error_text(start.table_error), store::kDestinationTableFile));
    services.report.close();
    run.errors_occurred = true;
    return true;
  }
  run.free_space_queries = start.free_space_queries;
  run.eml_option = start.table.eml_option != 0;
  engine::refresh_volume_labels(run);
  // A power-off entry that cannot name files (a damaged table) is not backed up; the report
  // names it, once the run has started the report (its first title).
  const std::vector<std::string> left_out = unusable_power_off(start.table);
  bool left_out_reported = false;
  engine::RunHooks run_hooks;
  run_hooks.title = [&](const std::string& title) {
    if (!left_out_reported) {
      left_out_reported = true;
      if (store::report_left_out(left_out, services.report)) run.errors_occurred = true;
    }
    if (hooks.title) hooks.title(title);
  };
  if (!engine::run_whole(run, services, store::usable_part(start.table),
                         engine::RunRequest::kPowerOff, engine::Destination{}, std::string(),
                         run_hooks)) {
    if (left_out.empty()) return false;
    platform::ErrorCode ignored = 0;
    services.report.start(ignored);
    store::report_left_out(left_out, services.report);
    services.report.close();
    run.errors_occurred = true;
    return true;
  }
  return run.errors_occurred;
}

void finish_power_off(bool errors_occurred, bool earlier_kept, const store::LayoutValues& layout,
                      bool progress_shown, int progress_x, int progress_y) {
  platform::ErrorCode ignored = 0;
  // Failures of this step and of the layout write are ignored, so neither holds up the shutdown
  // that follows.
  store::finish_report_with_earlier(errors_occurred, earlier_kept, ignored);
  // Starts from the values read at start, so only the position can change. A window last at (300,
  // 120) stores 300 and 120; without a window the old position is written back.
  store::LayoutValues written = layout;
  if (progress_shown) {
    written.progress_left = progress_x;
    written.progress_top = progress_y;
  }
  store::write_layout(written, ignored);
}

}  // namespace bk::endrun
