// Keys of list lines compare as names do: equal keys hash equal, and the letter case of
// ASCII letters does not count.
#include "store/list_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

using namespace bk::store;

TEST(ListKeys, AsciiLetterCaseDoesNotCount) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"c\tX.txt", "c\tx.txt", true},
      {"C\tx.txt", "c\tX.TXT", true},
      {"P:\\c\tX.txt", "p:\\C\tx.txt", true},
      {"c\tx.txt", "c\tx.txt ", false},
      {"c\tx.txt", "c\ty.txt", false},
      {"c\tx.txt", "c\\x.txt", false},
      // A letter as a trail byte is part of its character: ア (83 41) and ヂ (83 61).
      {"\x83\x41", "\x83\x61", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(list_keys_equal(c.a, c.b), c.equal);
    if (c.equal) {
      EXPECT_EQ(list_key_hash(c.a), list_key_hash(c.b));
    }
  }
}

// Windows folds the full-width, Greek and Cyrillic letters of code page 932 too; so that a
// hashed set finds those keys there, they hash as one everywhere.
TEST(ListKeys, DoubleByteLettersOfTwoCasesHashAlike) {
  const struct {
    const char* upper;
    const char* lower;
  } pairs[] = {
      {"\x82\x60", "\x82\x81"},  // Ａ ａ
      {"\x82\x79", "\x82\x9A"},  // Ｚ ｚ
      {"\x83\x9F", "\x83\xBF"},  // Α α
      {"\x83\xB6", "\x83\xD6"},  // Ω ω
      {"\x84\x40", "\x84\x70"},  // А а
      {"\x84\x4E", "\x84\x7E"},  // Н н
      {"\x84\x4F", "\x84\x80"},  // О о
      {"\x84\x60", "\x84\x91"},  // Я я
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(list_key_hash(std::string("d\t") + p.upper), list_key_hash(std::string("D\t") + p.lower));
  }
  EXPECT_NE(list_key_hash("\x82\x60"), list_key_hash("\x82\x61"));  // Ａ Ｂ
}

TEST(ListKeys, HashedSetFindsAKeyOfAnotherCase) {
  std::unordered_set<std::string_view, ListKeyHash, ListKeyEqual> keys;
  EXPECT_TRUE(keys.insert("Docs\tReport.doc").second);
  EXPECT_FALSE(keys.insert("docs\treport.DOC").second);
  EXPECT_TRUE(keys.insert("docs\treport.doc2").second);
  EXPECT_EQ(keys.size(), 2u);
}

}  // namespace
