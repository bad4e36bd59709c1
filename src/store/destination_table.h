// The destination table "BkList\ToDrive.txt": current destination, registered destinations,
// power-off destinations, link records and the .eml option.
//
// File: line 1 the current destination or "*"; then three lists (destinations, power-off,
// links), each ended by a line starting with '*'; then the .eml option "0" or "1". Lines end
// with LF; a CR is cut when reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_codes.h"
#include "store/file_names.h"

namespace bk::store {

// Entries of each list; the rest of a longer list is not kept.
inline constexpr std::size_t kMaxTableEntries = 1000;
// Longest destination text or link record (a 260-byte entry with its NUL).
inline constexpr std::size_t kMaxEntryBytes = 259;

// The ten bytes written by the registration reset tool and expected on first use.
inline constexpr char kInitialDestinationTable[] = "*\n*\n*\n*\n1\n";
// Line that ends a list, and the current destination when there is none.
inline constexpr char kListEndLine[] = "*";
// Separator between the source and the target of a link record.
inline constexpr char kLinkSeparator[] = " > ";

struct DestinationTable {
  // Destination text ("E:\鏡") of the current destination; empty when there is none.
  std::string current;
  std::vector<std::string> destinations;
  std::vector<std::string> power_off;
  std::vector<std::string> links;  // link records "E:\鏡 > F:\写"
  // 1: an existing .eml file at the destination is not updated; 0: treated like any file.
  int eml_option = 1;
};

// Reads the table from `content` (the whole file). Never fails: a damaged text gives what
// can be read; an empty line, a line longer than kMaxEntryBytes and lines beyond
// kMaxTableEntries of a list are left out; a missing .eml line reads as 1.
DestinationTable parse_destination_table(std::string_view content);

// The file content of `table`: every non-empty, one-line entry of at most kMaxEntryBytes
// (at most kMaxTableEntries per list); other entries are left out so that the file always
// reads back as written.
std::string format_destination_table(const DestinationTable& table);

// What reading the table file found.
enum class TableRead {
  kRead,        // the file was read: the table holds what it says
  kMissing,     // there is no file (not found, or no such folder): the initial content
  kUnreadable,  // the file exists but could not be read: the initial content, NOT the file's
};

// Reads the table file into `table` and says what it found; `error` holds the system's code
// for kUnreadable (and for kMissing). For kUnreadable the table is the initial content only so
// that a program can go on with nothing registered: it must tell the user (naming the file,
// with the system's text for `error`) and must not save the table in that run, since saving
// would write "*\n*\n*\n*\n1\n" over every destination, power-off entry and link of the file.
TableRead read_destination_table(DestinationTable& table, platform::ErrorCode& error,
                                 const std::string& path = kDestinationTableFile);

// Loads the table file. A missing or unreadable file gives the initial content, with no word
// of which: only for readers that never save the table (see read_destination_table).
DestinationTable load_destination_table(const std::string& path = kDestinationTableFile);

// Only the current destination of the table file (empty when none, missing or unreadable).
std::string read_current_destination(const std::string& path = kDestinationTableFile);

// Rewrites the table file whole (template copy, atomic replace). False with `error` set when
// the file could not be written; the previous file is then untouched.
bool save_destination_table(const DestinationTable& table, platform::ErrorCode& error,
                            const std::string& path = kDestinationTableFile);

// Rewrites the table file with the initial content, as save_destination_table does.
bool reset_destination_table(platform::ErrorCode& error,
                             const std::string& path = kDestinationTableFile);

// True when `text` can be stored as one entry: not empty, at most kMaxEntryBytes, no CR or
// LF, not starting with '*' (which would end a list).
bool fits_entry(std::string_view text);

// Appends `text` to `list` when it fits an entry and the list has room; false (list
// unchanged) otherwise.
bool append_entry(std::vector<std::string>& list, std::string_view text);

// The link record "source > target"; false (record empty) when it would not fit an entry.
bool make_link_record(std::string_view source, std::string_view target, std::string& record);

// Splits a link record at its first " > ". False when it has none (both outputs empty).
bool split_link_record(std::string_view record, std::string& source, std::string& target);

// Drive root of a destination text: its first byte, ':' and '\' ("E:\"); empty for an empty
// text.
std::string destination_root(std::string_view text);

// Folder name of a destination text: the text from its fourth byte on (empty when shorter).
std::string destination_folder(std::string_view text);

}  // namespace bk::store
