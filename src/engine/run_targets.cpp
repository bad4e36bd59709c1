// Destination order of a run: list order for requests 2 and power-off, link order for 1.
#include "engine/run_targets.h"

#include <string>
#include <vector>

namespace bk::engine {

namespace {

const std::vector<std::string>* listed_targets(const RunState& run,
                                               const store::DestinationTable& table) {
  if (run.request == RunRequest::kAllDestinations) return &table.destinations;
  if (run.request == RunRequest::kPowerOff) return &table.power_off;
  return nullptr;
}

bool same_destination(const Destination& a, const Destination& b) {
  return a.drive == b.drive && a.folder == b.folder;
}

}  // namespace

bool first_run_target(RunState& run, const store::DestinationTable& table,
                      const std::string& table_current) {
  run.destination_cursor = 0;
  run.link_cursor = 0;
  // A damaged entry (too short to name a folder) is passed over as later ones are, so that
  // it cannot keep the destinations after it from their backup.
  if (listed_targets(run, table)) return next_run_target(run, table);
  if (run.request != RunRequest::kCurrentAndLinks) return false;
  if (table_current.empty() || table_current[0] == '*') return false;
  run.current = destination_from_entry(table_current);
  return run.current.drive != 0;
}

bool next_run_target(RunState& run, const store::DestinationTable& table) {
  if (const std::vector<std::string>* targets = listed_targets(run, table)) {
    while (run.destination_cursor < static_cast<int>(targets->size())) {
      const Destination next = destination_from_entry((*targets)[run.destination_cursor++]);
      if (next.drive != 0) {
        run.current = next;
        return true;
      }
    }
    return false;
  }
  if (run.request != RunRequest::kCurrentAndLinks) return false;
  while (run.link_cursor < static_cast<int>(table.links.size())) {
    const std::string& record = table.links[run.link_cursor++];
    std::string source, target;
    if (!store::split_link_record(record, source, target)) continue;
    if (!same_destination(destination_from_entry(source), run.started)) continue;
    const Destination next = destination_from_entry(target);
    if (next.drive == 0) continue;
    run.current = next;
    return true;
  }
  run.link_cursor = 0;
  return false;
}

}  // namespace bk::engine
