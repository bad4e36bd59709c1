// Which destinations a run backs up, in which order: the current destination and its link
// targets (request 1), every registered destination (request 2), or every power-off
// destination (the power-off runner).
#pragma once

#include "engine/run_state.h"
#include "store/destination_table.h"

namespace bk::engine {

// The first destination of the run into `run.current` (cursors set). `table_current` is
// line 1 of the destination table file (request 1 only). False when there is none.
bool first_run_target(RunState& run, const store::DestinationTable& table,
                      const std::string& table_current);

// The next destination into `run.current`. False when the run has no more.
bool next_run_target(RunState& run, const store::DestinationTable& table);

}  // namespace bk::engine
