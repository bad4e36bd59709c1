// The per-list state of the engine while it walks one list text, shared by the first pass,
// the folder check, the add pass and the delete pass.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/destination_paths.h"
#include "engine/registered_copies.h"
#include "engine/run_state.h"
#include "platform/error_codes.h"
#include "platform/files.h"

namespace bk::engine {

struct ListWalk {
  ListWalk(RunState& run_state, EngineServices& engine_services)
      : run(run_state), services(engine_services) {}

  RunState& run;
  EngineServices& services;

  int removal_count = 0;
  int processed_count = 0;
  int add_count = 0;
  std::uint64_t free_at_start = 0;
  std::int64_t running_total = 0;
  bool copy_cancel = false;
  platform::FileTime time_resolution = 1;  // of the destination volume
  std::string added_lines;     // the add list: lines found by the folder checks
  std::string deleted_folders;  // the delete list: destination folders, one per line
  RegisteredCopies other_lists;  // of the destination's other types, read at the first deletion
  FolderFieldCheck folder_fields;  // the walk's lines' folder fields, one check per group

  bool folder_mode() const { return run.mode != EngineMode::kFile; }
  bool mirror_mode() const { return run.mode == EngineMode::kMirror; }

  // True when the running total has gone past the free space measured at the list start
  // (only when free-space queries work on this system).
  bool over_free_space() const {
    return run.free_space_queries && running_total > 0 &&
           static_cast<std::uint64_t>(running_total) > free_at_start;
  }

  // Writes one error line and remembers that the run had errors. The copies still on the
  // copy stage are taken back first: their lines come before it, as in list order.
  void report(const std::string& line) {
    if (take_staged_copies) take_staged_copies();
    report_in_turn(line);
  }

  // The same for a line whose turn it is: a staged copy's own, as it is taken back.
  void report_in_turn(const std::string& line) {
    services.report.add_line(line);
    run.errors_occurred = true;
  }

  // Takes back the copies on the copy stage (set for the walk of a list with a stage).
  std::function<void()> take_staged_copies;

  // True when the drive of `folder_field` answers now; asked before anything of it is
  // taken as deleted (a disk can be pulled out at any moment of a run). A drive that does
  // not answer is reported once and stays silent for the rest of the run.
  bool source_drive_answers(std::string_view folder_field);

  // True when the drive of `folder_field` stopped answering earlier in this run.
  bool source_drive_silent(std::string_view folder_field) const;

  // True when the destination's other lists can be read and none of them copies onto
  // `destination_path`: a mirror may then delete that copy.
  bool may_delete_copy(const std::string& destination_path) {
    return other_lists.load_other_lists(run) &&
           !other_lists.registers_file(destination_path);
  }

  // True when the destination's lists can be read and none of them, the one being walked
  // included, copies onto `destination_path`: an up-to-date copy there of a file no line
  // registers is then that file's own (a run stopped before it saved the list).
  bool copy_is_unclaimed(const std::string& destination_path);

  // True when `folder` (a destination folder with its trailing backslash) lies behind a
  // link below the destination folder: nothing is created, copied or deleted in it. The
  // answer for the last folder asked is kept (a group asks for one folder many times).
  bool folder_behind_link(const std::string& folder);

 private:
  RegisteredCopies this_list_;  // the list being walked, read at the first question
  bool this_list_read_ = false;
  std::string link_checked_folder_;
  bool link_checked_answer_ = false;
};

}  // namespace bk::engine
