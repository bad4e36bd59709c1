// The folder-name check of a new destination: forbidden bytes read character by character
// (a lead byte without its trail byte is one too), dot names, bad ends and the length limits
// of the table entry and the list file paths.
#include "shell/folder_name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace bk::shell {
namespace {

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(FolderNameCheckTest, Cases) {
  using P = FolderNameProblem;
  const std::string program = "C:\\P";  // 4 characters
  struct Case {
    std::string folder;
    P expected;
  } cases[] = {
      {"鏡", P::kNone},
      {"表", P::kNone},  // trail byte 0x5C
      {"ソ", P::kNone},  // trail byte 0x5C
      {"BK", P::kNone},
      {" 写", P::kNone},
      {"a.b", P::kNone},
      {"表ソ能予十", P::kNone},
      {"", P::kEmpty},
      {"a\\b", P::kBadCharacter},
      {"\\", P::kBadCharacter},
      {"a/b", P::kBadCharacter},
      {"E:", P::kBadCharacter},
      {"a*", P::kBadCharacter},
      {"a?", P::kBadCharacter},
      {"Caf?u00E9", P::kBadCharacter},  // the escape of file names is no typed text
      {"\"a\"", P::kBadCharacter},
      {"<a>", P::kBadCharacter},
      {"a|b", P::kBadCharacter},
      {"a\x01", P::kBadCharacter},
      {"a\tb", P::kBadCharacter},
      {"a\x1F", P::kBadCharacter},
      {"鏡\n", P::kBadCharacter},
      {"表\\", P::kBadCharacter},  // a real backslash after the trail byte
      // A lead byte is one character only before a byte that can be its trail byte.
      {"B\xCBK\x9B", P::kBadCharacter},
      {"\x8B\x0D" "abc", P::kBadCharacter},
      {"a\x81 b", P::kBadCharacter},
      {"\x81\x40", P::kNone},  // the full-width space
      {"\xB1\xB2", P::kNone},  // half-width katakana
      {".", P::kDots},
      {"..", P::kDots},
      {"...", P::kBadEnd},
      {"a.", P::kBadEnd},
      {"a ", P::kBadEnd},
      {" ", P::kBadEnd},
      {"表.", P::kBadEnd},
      {"ソ ", P::kBadEnd},
      // Path of "C:\P\BkList\Ca…1.ini": 4 + 1 + 8 + n + 5 characters, at most 259.
      {std::string(241, 'a'), P::kNone},
      {std::string(242, 'a'), P::kTooLong},
      // 128 double-byte characters: the entry "E:\…" is exactly 259 bytes.
      {repeat("鏡", 128), P::kNone},
      {repeat("鏡", 129), P::kTooLong},
      {repeat("鏡", 127) + "ab", P::kNone},
      {repeat("鏡", 127) + "abc", P::kTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(check_folder_name(c.folder, program), c.expected);
  }
}

TEST(FolderNameCheckTest, TheProgramFolderCountsTowardTheListFilePath) {
  const std::string deep = "C:\\" + std::string(197, 'p');  // 200 characters
  EXPECT_EQ(check_folder_name(std::string(45, 'a'), deep), FolderNameProblem::kNone);
  EXPECT_EQ(check_folder_name(std::string(46, 'a'), deep), FolderNameProblem::kTooLong);
  // Characters, not bytes: a double-byte program folder name counts one per character.
  const std::string wide = "C:\\" + repeat("鏡", 197);
  EXPECT_EQ(check_folder_name(std::string(45, 'a'), wide), FolderNameProblem::kNone);
  EXPECT_EQ(check_folder_name(std::string(46, 'a'), wide), FolderNameProblem::kTooLong);
}

}  // namespace
}  // namespace bk::shell
