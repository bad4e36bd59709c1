// The working state of one drop, shared by the drop handler and the folder scan, and the
// checks every file passes before it gets its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error_codes.h"
#include "registration/registration_state.h"
#include "store/error_report.h"

namespace bk::registration {

struct DropSession {
  char type = '1';              // the zone's type digit
  bool recurse = false;         // types '3' and '5': subfolders too
  bool space_check = false;     // the destination drive answered: sizes count against it
  std::string root;             // destination drive root "E:\"
  std::uint64_t free_bytes = 0;
  std::uint64_t size_total = 0;  // every file met, registered or refused for space
  int new_file_lines = 0;
  int new_folder_lines = 0;
  int errors = 0;               // lines written to the error report
  int subfolders = 0;           // found by the subfolder walk
  std::string lines;            // the new lines, written to BkList\BkList.tmp at the end
  store::ErrorReport report;
};

// Registers the file `full_path` of `size` bytes: appends its line and counts it, or writes
// the error line that says why not: "(SYS)" for a path longer than the system's limit or a
// size the 13-digit field cannot hold (neither adds to the size total), "(ENT)" when the
// running size total passes the free space (its size stays in the total). Raises the list's
// record width as the line needs. Returns true when the line was appended.
bool register_file(DropSession& session, RegistrationWork& state, const std::string& full_path,
                   std::uint64_t size);

// Appends the folder-only line of `folder` (no trailing backslash) and counts it.
void register_folder_only(DropSession& session, RegistrationWork& state,
                          const std::string& folder);

// True when `name` (one file or folder name, no path) can stand in a list line and be
// reached by a run: no byte below 0x20 (TAB and LF are the line's separators, 0x08 marks a
// folder-only line), no colon (a stream of another file on Windows), no backslash of its
// own (a 0x5C trail byte of a double-byte character is none), not made of dots and spaces
// only (engine::name_is_safe). Windows lists no such name; Wine hands Linux names through
// as they are.
bool registrable_name(std::string_view name);

// True when the dropped `path` is one a line can hold and a run can reach: a drive letter, a
// colon and parts that registrable_name takes (engine::folder_field_is_safe). A network path
// \\server\share\... is not (the lists name drives), nor a path with an empty part (a
// doubled backslash), a "." or ".." part, a colon after the drive's or a byte below 0x20.
bool registrable_path(std::string_view path);

// A "(SYS)" line with the system's text for `code` and `path`, counted as an error.
void report_system_error(DropSession& session, platform::ErrorCode code, std::string_view path);

}  // namespace bk::registration
