// Lead-byte-aware path and text helpers over names whose trail byte is 0x5C.
#include "text/sjis.h"

#include <gtest/gtest.h>

namespace {

using bk::text::backslash_positions;
using bk::text::cut_length;
using bk::text::ends_with_backslash;
using bk::text::last_backslash;
using bk::text::starts_with_ignoring_case;
using bk::text::wrap;

// Checks the text helpers with double-byte characters whose second byte looks like a backslash or
// a letter. The expected positions and lengths are byte counts, so they hold only if the literals
// are compiled as code page 932. The first test checks exactly that, and its failure would explain
// failures in the others.
constexpr auto npos = std::string_view::npos;

TEST(SourceCharset, JapaneseLiteralIsCodePage932) {
  const std::string mirror = "鏡";
  // Fatal, since the bytes are indexed next; in UTF-8 the character would have three.
  ASSERT_EQ(mirror.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(mirror[0]), 0x8B);
  EXPECT_EQ(static_cast<unsigned char>(mirror[1]), 0xBE);
  const std::string table = "表";
  EXPECT_EQ(static_cast<unsigned char>(table[1]), 0x5C);
}

TEST(LastBackslash, TrailBytesAreNotSeparators) {
  struct Case { std::string path; std::size_t expected; };
  const Case cases[] = {
      {"C:\\表.txt", 2},
      {"C:\\ソフト\\ファイル.txt", 9},
      {"C:\\予定表", 2},          // the folder name ends in 5C as a trail byte
      {"表", npos},
      {"C:", npos},
      {"C:\\a\\", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(last_backslash(c.path), c.expected) << c.path;
}

TEST(BackslashPositions, WalksCharacters) {
  const std::string path = "E:\\表\\ソ\\x";
  // The 5C bytes at 4 and 7 are the second halves of their characters and are left out.
  EXPECT_EQ(backslash_positions(path), (std::vector<std::size_t>{2, 5, 8}));
  EXPECT_TRUE(ends_with_backslash("C:\\a\\"));
  EXPECT_FALSE(ends_with_backslash("C:\\表"));
  EXPECT_FALSE(ends_with_backslash(""));
}

TEST(StartsWithIgnoringCase, FoldsAsciiLettersOnly) {
  struct Case { std::string text, prefix; bool expected; };
  const Case cases[] = {
      {"X:\\BK\\Dir\\a\\", "x:\\bk\\dir\\", true},
      {"X:\\BK\\dir\\", "X:\\BK\\dir\\sub\\", false},  // longer prefix
      {"X:\\BK\\dirt\\", "X:\\BK\\dir\\", false},
      {"X:\\表\\", "X:\\表\\", true},
      {"X:\\ヂ", "X:\\ア", false},  // 83 61 and 83 41: a trail byte is no letter to fold
      {"X:\\", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(starts_with_ignoring_case(c.text, c.prefix), c.expected) << c.text << " " << c.prefix;
  }
}

TEST(CutLength, NeverSplitsADoubleByteCharacter) {
  const std::string text = "ab表c";  // a b 95 5C c
  EXPECT_EQ(cut_length(text, 0), 0u);
  EXPECT_EQ(cut_length(text, 2), 2u);
  // Three bytes would end between 95 and 5C, so the cut falls back to 2.
  EXPECT_EQ(cut_length(text, 3), 2u);
  EXPECT_EQ(cut_length(text, 4), 4u);
  EXPECT_EQ(cut_length(text, 99), 5u);
  const std::string lone_lead = "a\x81";
  // A lead byte with nothing after it counts as one byte, so the cut still reaches the end.
  EXPECT_EQ(cut_length(lone_lead, 2), 2u);
}

TEST(Wrap, KeepsCharactersWholeAndBreaksAtLineFeeds) {
  // The double-byte character would need bytes 4 and 5 of the first line, so that line stops at
  // three bytes.
  EXPECT_EQ(wrap("abc表def", 4), (std::vector<std::string>{"abc", "表de", "f"}));
  EXPECT_EQ(wrap("ab\ncd", 10), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_TRUE(wrap("", 5).empty());
}

}  // namespace
