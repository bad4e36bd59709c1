// The folder-name check of destination registration.
#include "shell/folder_name_check.h"

#include "store/destination_check.h"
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

}  // namespace

FolderNameProblem check_folder_name(std::string_view folder, std::string_view program_folder) {
  switch (store::check_folder_part(folder)) {
    case store::FolderPartProblem::kEmpty: return FolderNameProblem::kEmpty;
    case store::FolderPartProblem::kBadCharacter: return FolderNameProblem::kBadCharacter;
    case store::FolderPartProblem::kDots: return FolderNameProblem::kDots;
    case store::FolderPartProblem::kBadEnd: return FolderNameProblem::kBadEnd;
    case store::FolderPartProblem::kNone: break;
  }
  const std::size_t folder_characters = characters(folder);
  const bool entry_fits = 3 + folder.size() <= store::kMaxEntryBytes;
  const std::size_t list_path = characters(program_folder) + 1 + kListFileHead +
                                folder_characters + kListFileTail;
  if (!entry_fits || list_path > kMaxPathCharacters) {
    return FolderNameProblem::kTooLong;
  }
  return FolderNameProblem::kNone;
}

}  // namespace bk::shell
