// The power-off runner without its windows: what it reads at start, the question about an
// earlier error report, the run over the power-off destinations, and what it writes after.
//
// The program (power_off_program_win32) calls these in this order around its windows:
// read_runner_start, go_on_after_earlier_errors, run_power_off, finish_power_off.
#pragma once

#include <functional>
#include <string_view>

#include "engine/run_driver.h"
#include "engine/run_state.h"
#include "store/destination_table.h"
#include "store/layout_settings.h"

namespace bk::endrun {

// Shows `message` as a yes/no question with font unit `font_unit`; gives the dialog's
// answer (1 "はい", 2 "いいえ", 0 closed).
using AskQuestion = std::function<int(std::string_view message, int font_unit)>;

struct RunnerStart {
  bool free_space_queries = false;  // some drive answered the probe
  store::LayoutValues layout;       // defaults when the file is missing
  store::DestinationTable table;    // initial content when the file is missing
};

// True when some drive root A:\ to Z:\ answers a free-space query (probed in that order,
// stopping at the first).
bool probe_free_space_queries();

// The probe, the layout settings file and the destination table, in this order (the
// program measures its screen between the probe and the files).
RunnerStart read_runner_start();

// When an error report of an earlier run exists, asks whether to abort: "はい" gives false
// (the program ends, nothing changed). Otherwise the report is kept as "BkList\err.txt" (or
// that copy is deleted when there is no report) and the answer is true. When that copy
// cannot be made or deleted the result is false too: the report stays as it was.
bool go_on_after_earlier_errors(const AskQuestion& ask, int font_unit);

// Backs up every power-off destination in list order (links are not followed) with the
// engine, writing the new error report. `hooks.title` creates or retitles the progress
// window. Returns whether errors occurred. Nothing is backed up without power-off
// destinations; the run then counts as one without errors.
bool run_power_off(const RunnerStart& start, engine::RunState& run,
                   engine::EngineServices& services, const engine::RunHooks& hooks);

// After the run: the report settled with the earlier one, then the layout settings file
// rewritten with the nine values, values 8 and 9 being the progress window's last position
// (`progress_shown` false: as read).
void finish_power_off(bool errors_occurred, const store::LayoutValues& layout,
                      bool progress_shown, int progress_x, int progress_y);

}  // namespace bk::endrun
