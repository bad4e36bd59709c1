// The engine's walk over one list text (the first pass): each registered file compared with
// its copy at the destination, missing and changed files copied, registrations whose source
// is gone dropped; for folder lists followed by the folder check, the add pass and the
// delete pass. At the end the dropped lines are removed and the text is left ready to save.
#pragma once

#include "engine/run_state.h"

namespace bk::engine {

// Walks `run.list` (type `run.type_digit`, mode `run.mode`) for the destination
// `run.current`. Returns when the list is done or the abort flag stopped it. Writes error
// lines to the report and sets `run.errors_occurred` for each. Cannot fail.
void run_list(RunState& run, EngineServices& services);

}  // namespace bk::engine
