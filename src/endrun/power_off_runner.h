// The power-off runner without its windows: what it reads at start, the question about an
// earlier error report, the run over the power-off destinations, and what it writes after.
//
// The program (power_off_program_win32) calls these in this order around its windows:
// read_runner_start, go_on_after_earlier_errors, run_power_off, finish_power_off.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_driver.h"
#include "engine/run_state.h"
#include "platform/error_codes.h"
#include "store/destination_table.h"
#include "store/layout_settings.h"

namespace bk::endrun {

// Shows `message` as a yes/no question with font unit `font_unit`; gives the dialog's
// answer (1 "はい", 2 "いいえ", 0 closed).
using AskQuestion = std::function<int(std::string_view message, int font_unit)>;

// Shows `message` in the dialog's plain mode ("了解") with font unit `font_unit`.
using TellUser = std::function<void(std::string_view message, int font_unit)>;

struct RunnerStart {
  bool free_space_queries = false;  // some drive answered the probe
  store::LayoutValues layout;       // defaults when the file is missing
  store::DestinationTable table;    // initial content when the file is missing or unreadable
  // An unreadable table backs up nothing and gets a "(PGM)" line in the report; the runner
  // never writes the table, so nothing of it is lost.
  store::TableRead table_read = store::TableRead::kMissing;
  platform::ErrorCode table_error = 0;
};

// Reads the destination table file into `start`, with what the read found.
void read_runner_table(RunnerStart& start);

// What the start decided about an earlier error report.
struct EarlierErrors {
  bool go_on = false;         // false: the program ends here, no backup and no power-off
  bool earlier_kept = false;  // the earlier report is kept as "BkList\err.txt" for the end
};

// The probe, the layout settings file and the destination table, in this order (the
// program measures its screen between the probe and the files).
RunnerStart read_runner_start();

// When an error report of an earlier run exists, asks whether to abort: "はい" ends the
// program (nothing changed, nothing told). Otherwise the report is kept as "BkList\err.txt".
// When it exists and that copy cannot be made, the run would replace the only report of
// those errors: the user is told why in the plain mode, naming the file, and the program
// ends with the report as it was. Without a report an old copy is deleted; one that cannot
// be is no reason to stop (it is never used).
EarlierErrors go_on_after_earlier_errors(const AskQuestion& ask, const TellUser& tell,
                                         int font_unit);

// The message shown when the earlier report cannot be kept: names `file` and gives the
// system's text for `error`.
std::string earlier_report_not_kept_message(const std::string& file, platform::ErrorCode error);

// The power-off entries of `table` that cannot name files (store/destination_check.h), in
// list order, each text once.
std::vector<std::string> unusable_power_off(const store::DestinationTable& table);

// Backs up every power-off destination in list order (links are not followed) with the
// engine, writing the new error report. `hooks.title` creates or retitles the progress
// window. Returns whether errors occurred. Nothing is backed up without power-off
// destinations; the run then counts as one without errors, unless the table could not be
// read: then the report gets one "(PGM)" line naming it. An entry that cannot name files is
// never handed to the engine: it gets a "(PGM)" line (store::report_left_out).
bool run_power_off(const RunnerStart& start, engine::RunState& run,
                   engine::EngineServices& services, const engine::RunHooks& hooks);

// After the run: the report settled with the earlier one (when `earlier_kept`), then the layout settings file
// rewritten with the nine values, values 8 and 9 being the progress window's last position
// (`progress_shown` false: as read).
void finish_power_off(bool errors_occurred, bool earlier_kept, const store::LayoutValues& layout,
                      bool progress_shown, int progress_x, int progress_y);

}  // namespace bk::endrun
