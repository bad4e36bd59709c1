// The backup run driver: starts a run over the destinations of a request, checks each
// destination drive, loads each existing list of types '1' to '5', hands it to the engine,
// saves it, and at the end settles the error report.
//
// The main program calls begin_run, then alternates run_step (a list is ready) with its
// own message dispatch, run_list and save_current_list, until run_step says the run has
// ended; then end_run. run_whole does all of it in one call (power-off runner, tests).
#pragma once

#include <functional>
#include <string>

#include "engine/run_state.h"
#include "store/destination_table.h"

namespace bk::engine {

// Starts a run of `request`: remembers `program_current` as the started destination, takes
// the first destination (request 1: from `table_current`, line 1 of the destination table
// file), clears the flags and starts the error report. False when there is nothing to back
// up (the report is then untouched).
bool begin_run(RunState& run, EngineServices& services, const store::DestinationTable& table,
               RunRequest request, const Destination& program_current,
               const std::string& table_current);

enum class StepResult { kListReady, kRunEnded };

// Moves to the next list to run: checks a new destination's drive ("(PGM)" line when it
// does not answer), loads the next existing non-empty list of the current destination or
// moves to the next destination. kListReady: `run.list` holds it, `run.type_digit` and
// `run.mode` are set. kRunEnded: no list is left, or the abort flag is set.
StepResult run_step(RunState& run, EngineServices& services, const store::DestinationTable& table);

// Writes the walked list back to its file (deleted when it became empty).
void save_current_list(RunState& run);

// Ends a run: the started destination becomes current again, the report is closed and
// the progress thread releases its drawing resources. Returns whether errors occurred;
// the caller then settles the report (settle_run_report, or the power-off runner's own).
bool end_run(RunState& run, EngineServices& services);

// After a run of the main program: consolidates the report when errors occurred, deletes
// it otherwise.
void settle_run_report(bool errors_occurred);

// The progress window title "バックアップ先 <root><folder> 【<label>】" of the current
// destination.
std::string progress_title(const RunState& run);

// Fills the volume label table from every drive that answers.
void refresh_volume_labels(RunState& run);

// What a whole run tells its program along the way.
struct RunHooks {
  std::function<void(const std::string& title)> title;  // the run started or a list began
};

// A whole run from begin to end (report not settled). False when nothing was backed up.
bool run_whole(RunState& run, EngineServices& services, const store::DestinationTable& table,
               RunRequest request, const Destination& program_current,
               const std::string& table_current, const RunHooks& hooks);

}  // namespace bk::engine
