// Whether a destination text or a link record can name files: the same rules for a folder
// name typed on the home screen and for every text read back from the destination table, so
// that a damaged or crafted table can never send a list file, a copy or a deletion outside
// BkList or outside the destination's folder.
//
// A usable destination text is a drive letter, a colon, a backslash and one or more folder
// parts separated by real backslashes (never the trail byte of 表 or ソ), each part one that
// the folder-name check accepts; the whole fits a table entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/destination_table.h"
#include "store/error_report.h"

namespace bk::store {

enum class FolderPartProblem {
  kNone,
  kEmpty,
  kBadCharacter,  // \ / : * ? " < > |, a control byte, or a lead byte without its trail byte
  kDots,          // "." or ".."
  kBadEnd,        // ends with a space or a dot (Windows would drop it: another folder)
};

// Checks one folder part (no backslash in it: a backslash is a bad character here), read
// character by character with text/sjis.h.
FolderPartProblem check_folder_part(std::string_view part);

// True when `text` ("E:\鏡", "E:\a\b") can name a destination's folder and list files.
bool is_usable_destination(std::string_view text);

// True when `record` splits at its first " > " into two usable destination texts.
bool is_usable_link_record(std::string_view record);

// `table` without the entries that cannot name files: a current destination, destination
// and power-off entries that are not usable, and link records with a side that is not.
DestinationTable usable_part(const DestinationTable& table);

// The entries of `table` that cannot name files, in the file's order (current destination,
// destinations, power-off, links), each text once.
std::vector<std::string> unusable_entries(const DestinationTable& table);

// Writes one "(PGM)" line into the open `report` for each destination text of `left_out` that
// a run does not back up because it cannot name files: the line of a drive that does not
// answer when its first byte is no drive letter, as the engine reports such a drive, else
// "アクセス拒否等。" with the text, as the engine reports a destination folder it refuses.
// True when it wrote any.
bool report_left_out(const std::vector<std::string>& left_out, ErrorReport& report);

}  // namespace bk::store
