// The run driver: destinations, drive check, list loading and saving, end of the run.
#include "engine/run_driver.h"

#include <cstdio>
#include <vector>

#include "engine/engine_texts.h"
#include "engine/file_entries.h"
#include "engine/run_targets.h"
#include "platform/system.h"
#include "platform/volumes.h"
#include "store/error_report.h"
#include "store/list_files.h"
#include "store/list_text.h"
#include "store/type_labels.h"

namespace bk::engine {

namespace {

// Drives a backup run as a small state machine kept in RunState. begin_run picks the first
// destination, and each run_step call resumes from type_digit, returning with one loaded list or
// moving on to the next destination. The caller walks that list and saves it before stepping
// again, because type_digit also names the file to save to. end_run restores the starting
// destination and closes the report, which can then be settled.
constexpr unsigned kAfterListPauseMs = 10;

// Digit '0' makes run_step check the destination first. Dropping the snapshot keeps the previous
// destination's type '1' list from being taken for this one's.
void destination_became_current(RunState& run) {
  run.type_digit = '0';
  run.file_list_at_start.reset();
  run.size_total = store::destination_size_total(run.current.drive, run.current.folder);
}

std::string current_list_file(const RunState& run) {
  return store::list_file_name(run.current.drive, run.current.folder, run.type_digit);
}

}  // namespace

// Every digit outside '2' to '5' gives kFile; run_step only asks for '1' to '5'.
EngineMode engine_mode_for(char type_digit) {
  if (type_digit == '2' || type_digit == '3') return EngineMode::kMirror;
  if (type_digit == '4' || type_digit == '5') return EngineMode::kDifferential;
  return EngineMode::kFile;
}

bool begin_run(RunState& run, EngineServices& services, const store::DestinationTable& table,
               RunRequest request, const Destination& program_current,
               const std::string& table_current) {
  const bool power_off = request == RunRequest::kPowerOff;
  // Returns before `run` is touched. Request 1 also needs a non-empty destination table, although
  // its first target comes from `table_current`.
  if (power_off ? table.power_off.empty() : table.destinations.empty()) return false;
  run.request = request;
  run.started = program_current;
  // Needs run.request, which selects the table. A failed search may already have overwritten
  // run.current, hence the restore below.
  if (!first_run_target(run, table, table_current)) {
    run.current = run.started;
    return false;
  }
  // end_run copies `started` back to `current`, so a power-off run finishes on its first target
  // and not on `program_current`.
  if (request == RunRequest::kPowerOff) run.started = run.current;
  destination_became_current(run);
  platform::ErrorCode ignored = 0;
  services.report.start(ignored);
  run.errors_occurred = false;
  // An abort left over from an earlier run would end this one at its first step.
  run.abort = false;
  run.link_cursor = 0;
  run.silent_source_drives.clear();
  return true;
}

StepResult run_step(RunState& run, EngineServices& services, const store::DestinationTable& table) {
  while (true) {
    if (run.abort) return StepResult::kRunEnded;
    // A destination folder with an empty, "." or ".." part (a damaged table) would send
    // copies and mirror deletions outside the folder: the destination is reported, not run.
    if (run.type_digit == '0' && !destination_folder_is_safe(run.current)) {
      services.report.add_line(store::access_denied_line(run.current.base()));
      run.errors_occurred = true;
      // With '5' the drive check and the list loop are both passed over, and control falls through
      // to the next destination.
      run.type_digit = '5';
    }
    // The digit leaves '0' in the loop below even when no list loads, so a destination's drive is
    // queried once. Only the success of the call counts here; the space it reports is not used.
    if (run.type_digit == '0' && run.free_space_queries) {
      platform::DriveSpace space;
      platform::ErrorCode error = 0;
      if (!platform::drive_space(run.current.root(), space, error)) {
        services.report.add_line(store::drive_not_recognised_line(run.current.root()));
        run.errors_occurred = true;
        run.type_digit = '5';
      }
    }
    while (run.type_digit < '5') {
      // Advances before loading, so that current_list_file names the new list and the next call
      // starts after it. If list '1' is missing and '2' loads, this call returns with '2' and the
      // next one tries '3'.
      ++run.type_digit;
      store::ListText list;
      platform::ErrorCode error = 0;
      // A missing, empty or unreadable list is skipped and left as it is.
      if (!store::load_list(current_list_file(run), list, error) || list.empty()) continue;
      run.mode = engine_mode_for(run.type_digit);
      // Copied before the walk can change the list, and before the move below empties `list`.
      if (run.type_digit == '1') run.file_list_at_start = list.bytes;
      run.list = std::move(list);
      services.progress.set_total(store::file_line_count_of(run.list.bytes));
      return StepResult::kListReady;
    }
    run.type_digit = '6';
    if (!next_run_target(run, table)) return StepResult::kRunEnded;
    destination_became_current(run);
  }
}

// Must run before the next run_step, which changes the digit and possibly the destination that
// make up the file name.
void save_current_list(RunState& run) {
  if (run.current.drive == 0) return;
  platform::ErrorCode ignored = 0;
  store::save_list(current_list_file(run), run.list, ignored);
}

// Leaves errors_occurred set, so it can still be read until the next begin_run clears it.
bool end_run(RunState& run, EngineServices& services) {
  run.current = run.started;
  services.report.close();
  services.progress.release();
  return run.errors_occurred;
}

void settle_run_report(bool errors_occurred) {
  platform::ErrorCode ignored = 0;
  if (errors_occurred) {
    store::consolidate_error_report(ignored);
  } else {
    store::delete_error_report(ignored);
  }
}

std::string progress_title(const RunState& run) {
  const std::string root = run.current.root();
  const char letter = run.current.drive;
  std::string label;
  // The letter's distance from 'A' is the index, so 'E' reads entry 4. Lower case maps to the same
  // entries, and any other drive value leaves the label empty.
  if (letter >= 'A' && letter <= 'Z') label = run.volume_labels[letter - 'A'];
  if (letter >= 'a' && letter <= 'z') label = run.volume_labels[letter - 'a'];
  // This first call only measures. The length excludes the terminating null, so the buffer gets
  // one byte more and the returned string leaves that byte out.
  const int length = std::snprintf(nullptr, 0, kDestinationTitleFormat, root.c_str(),
                                   run.current.folder.c_str(), label.c_str());
  std::vector<char> title(static_cast<std::size_t>(length) + 1);
  std::snprintf(title.data(), title.size(), kDestinationTitleFormat, root.c_str(),
                run.current.folder.c_str(), label.c_str());
  return std::string(title.data(), static_cast<std::size_t>(length));
}

void refresh_volume_labels(RunState& run) {
  const std::uint32_t drives = platform::logical_drives();
  for (int i = 0; i < 26; ++i) {
    // Cleared first, so a drive that is gone or does not answer loses its old label.
    run.volume_labels[i].clear();
    // Bit 0 stands for drive A, so i = 2 tests bit 2 and builds "C:\".
    if (!(drives & (1u << i))) continue;
    platform::VolumeInfo info;
    platform::ErrorCode ignored = 0;
    const std::string root = std::string(1, static_cast<char>('A' + i)) + ":\\";
    if (platform::volume_info(root, info, ignored)) run.volume_labels[i] = info.label;
  }
}

// True means that a run was started, even if run_step then finds no list to walk.
bool run_whole(RunState& run, EngineServices& services, const store::DestinationTable& table,
               RunRequest request, const Destination& program_current,
               const std::string& table_current, const RunHooks& hooks) {
  if (!begin_run(run, services, table, request, program_current, table_current)) return false;
  if (hooks.title) hooks.title(progress_title(run));
  while (run_step(run, services, table) == StepResult::kListReady) {
    if (hooks.title) hooks.title(progress_title(run));
    pump_one_message(services.pump);
    run_list(run, services);
    platform::sleep_milliseconds(kAfterListPauseMs);
    // The abort flag is next tested in run_step, so a list whose walk was aborted is still saved.
    save_current_list(run);
  }
  end_run(run, services);
  return true;
}

}  // namespace bk::engine
