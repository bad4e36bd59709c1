// The folder-name check of destination registration.
#include "shell/folder_name_check.h"

#include <cstring>

#include "store/destination_table.h"
#include "text/sjis.h"

namespace bk::shell {

namespace {

// "BkList\" + drive letter before the folder name, type digit + ".ini" after it.
constexpr std::size_t kListFileHead = 8;
constexpr std::size_t kListFileTail = 5;

std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  // A double-byte character moves the position by two but counts once, which suits a path limit
  // given in characters.
  for (std::size_t pos = 0; pos < text.size(); pos += text::char_length_at(text, pos)) ++count;
  return count;
}

bool is_forbidden_byte(unsigned char c) {
  // strchr also finds the terminating NUL of its string, so byte 0 counts as forbidden too.
  return (c >= 0x01 && c <= 0x1F) || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

bool has_forbidden_character(std::string_view folder) {
  for (std::size_t pos = 0; pos < folder.size();) {
    const std::size_t length = text::char_length_at(folder, pos);
    // Only single-byte characters are tested: the second byte of a Shift-JIS character can equal a
    // backslash, as in 表 (0x95 0x5C).
    if (length == 1 && (folder[pos] == '\0' || is_forbidden_byte(static_cast<unsigned char>(folder[pos])))) {
      return true;
    }
    pos += length;
  }
  return false;
}

// The last character of `folder` when it is a single byte, else 0.
char last_single_byte(std::string_view folder) {
  // Walks from the front because a trail byte cannot be told from a single byte by looking at the
  // end alone. `folder` must not be empty.
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < folder.size(); pos += text::char_length_at(folder, pos)) {
    last = pos;
  }
  return text::char_length_at(folder, last) == 1 ? folder[last] : '\0';
}

}  // namespace

FolderNameProblem check_folder_name(std::string_view folder, std::string_view program_folder) {
  if (folder.empty()) return FolderNameProblem::kEmpty;
  if (has_forbidden_character(folder)) return FolderNameProblem::kBadCharacter;
  // Tested before the last character, or both names would be reported as kBadEnd.
  if (folder == "." || folder == "..") return FolderNameProblem::kDots;
  const char last = last_single_byte(folder);
  if (last == ' ' || last == '.') return FolderNameProblem::kBadEnd;
  const std::size_t folder_characters = characters(folder);
  const bool entry_fits = 3 + folder.size() <= store::kMaxEntryBytes;
  // A program folder of 9 characters and a name of 4 give 9 + 1 + 8 + 4 + 5 = 27; the 1 is the
  // separator. With that program folder, names up to 236 characters pass.
  const std::size_t list_path = characters(program_folder) + 1 + kListFileHead +
                                folder_characters + kListFileTail;
  if (!entry_fits || list_path > kMaxPathCharacters) {
    return FolderNameProblem::kTooLong;
  }
  return FolderNameProblem::kNone;
}

}  // namespace bk::shell
