// What a backup run of the main program leaves out: the destinations it would back up whose
// texts cannot name files (store/destination_check.h). The run goes over the table's usable
// part; each one left out becomes a "(PGM)" line of the run's report
// (store::report_left_out).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/run_state.h"
#include "store/destination_table.h"

namespace bk::shell {

// For request 2 every destination entry that cannot name files; for request 1 the link
// targets of `current` (its destination text) that cannot. In table order, each text once.
std::vector<std::string> left_out_of_run(const store::DestinationTable& table,
                                         engine::RunRequest request, std::string_view current);

}  // namespace bk::shell
