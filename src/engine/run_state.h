// The state of one backup run and the services the engine reports through.
//
// One RunState lives for the whole program (owned by the program's entry point); the run
// driver fills it per destination and per list, the engine walks its list text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/destination_paths.h"
#include "engine/message_pump.h"
#include "engine/progress_protocol.h"
#include "store/error_report.h"
#include "store/list_text.h"

namespace bk::engine {

// How a list is walked, from its type digit.
enum class EngineMode {
  kFile,          // '1': single files
  kMirror,        // '2', '3': keeps the destination in step, deletions included
  kDifferential,  // '4', '5': adds and updates, never deletes
};

EngineMode engine_mode_for(char type_digit);

// Which destinations a run backs up.
enum class RunRequest {
  kNone = 0,
  kCurrentAndLinks = 1,  // the current destination, then each link target of it
  kAllDestinations = 2,  // every entry of the destination list
  kPowerOff = 3,         // every entry of the power-off list (the power-off runner)
};

struct RunState {
  RunRequest request = RunRequest::kNone;
  Destination current;          // the destination being backed up
  Destination started;          // the current destination when the run started
  int destination_cursor = 0;   // next entry of the destination or power-off list
  int link_cursor = 0;          // next link record to examine
  char type_digit = '0';        // '0' drive check pending, '1'..'5' lists, '6' all done
  EngineMode mode = EngineMode::kFile;
  store::ListText list;         // the list of the current type while it is walked
  bool errors_occurred = false;
  bool abort = false;           // set by the abort button; polled everywhere
  bool free_space_queries = true;
  bool eml_option = true;       // an existing .eml copy is not updated
  // Copies of new files made side by side; -1: as many as suit the destination drive.
  int copy_threads = -1;
  std::uint64_t free_bytes = 0;  // last successful free-space answer of a destination
  std::array<std::string, 26> volume_labels;  // by drive letter minus 'A'
  std::uint64_t size_total = 0;  // of the current destination's five lists
  // Source drive letters (upper case) that stopped answering during this run: nothing
  // more is deleted or dropped for them until the run ends.
  std::set<char> silent_source_drives;
  // The current destination's type '1' list as it was loaded, before its walk dropped the
  // lines of deleted sources: the mirror lists that follow it spare what it registered
  // when the destination's turn began, since a file list keeps its copies of deleted files
  // (the differential lists come after the mirrors and are read from their files). Unset:
  // not walked for this destination.
  std::optional<std::string> file_list_at_start;
};

// What the engine writes to while it works: the progress thread's shared values, the
// message pump of the program and the open error report.
struct EngineServices {
  ProgressProtocol& progress;
  MessagePump pump;
  store::ErrorReport& report;
};

}  // namespace bk::engine
