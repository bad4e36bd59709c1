// Whether a folder name typed into the folder box can become a destination: a folder on the
// drive and five list files in BkList, all within the path limits. The characters are checked
// as every destination text of the table is (store/destination_check.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace bk::shell {

enum class FolderNameProblem {
  kNone,
  kEmpty,
  kBadCharacter,  // \ / : * ? " < > |, a control byte or a lead byte without its trail byte
  kDots,          // "." or ".."
  kBadEnd,        // ends with a space or a dot
  kTooLong,       // the destination text or a list file path would not fit
};

// Longest path, in characters, that the ANSI file functions take (MAX_PATH less its NUL).
inline constexpr std::size_t kMaxPathCharacters = 259;

// Checks folder name `folder` of a new destination (without its drive root); the list files
// "BkList\<drive><folder><type>.ini" are opened relative to `program_folder` (the current
// directory), so its length counts toward their path.
FolderNameProblem check_folder_name(std::string_view folder, std::string_view program_folder);

}  // namespace bk::shell
