// The escape form of names without a code page 932 form, and the text helpers that step
// over an escape as one character.
#include "text/name_escape.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/sjis.h"

namespace bk::text {
namespace {

// Each escape is appended behind an "x" and read back from index 1. read_escape() returns the
// length of the escape, not its end: "x?u00E9" has 7 bytes and the result is 6. The cases sit at
// the edge between the forms: 0xFFFF still takes four digits, 0x10000 takes six.
TEST(NameEscape, WritesOneFixedLengthFormPerCharacter) {
  struct Case { char32_t code_point; const char* escape; };
  const Case cases[] = {
      {0xE9, "?u00E9"},        {0x3F, "?u003F"},         {0xD55C, "?uD55C"},
      {0xD800, "?uD800"},      {0xFFFF, "?uFFFF"},       {0x10000, "?U010000"},
      {0x1F600, "?U01F600"},   {0x20BB7, "?U020BB7"},    {0x10FFFF, "?U10FFFF"},
  };
  for (const Case& c : cases) {
    std::string out = "x";
    append_escape(out, c.code_point);
    EXPECT_EQ(out, std::string("x") + c.escape);
    char32_t read = 0;
    EXPECT_EQ(read_escape(out, 1, read), out.size() - 1) << c.escape;
    EXPECT_EQ(read, c.code_point) << c.escape;
  }
}

TEST(NameEscape, OnlyTheExactFormIsAnEscape) {
  // Digits must be upper case, and the long form must lie in U+10000 to U+10FFFF, so that no
  // character has two spellings.
  const char* not_escapes[] = {
      "?",        "?u",        "?u00E",     "?u00e9",   "?U1F600",  "?U00FFFF",  // below U+10000
      "?U110000", "?x00E9",    "?u 0E9",    "?U01f600", "??u00E9",  "u00E9",
  };
  for (const char* text : not_escapes) EXPECT_EQ(escape_length_at(text, 0), 0u) << text;
  EXPECT_EQ(escape_length_at("?u00E9", 0), 6u);
  EXPECT_EQ(escape_length_at("??u00E9", 1), 6u);
  EXPECT_EQ(escape_length_at("?U01F600x", 0), 8u);
}

TEST(NameEscape, WalkGivesRunsAndEscapesAndRefusesStrayMarksAndSplitPairs) {
  std::vector<std::string> parts;
  auto plain = [&](std::string_view run) {
    parts.push_back("[" + std::string(run) + "]");
    return true;
  };
  // Code points are recorded in decimal (0xE9 as 233), while the brackets mark plain runs.
  auto escape = [&](char32_t c) {
    parts.push_back(std::to_string(static_cast<unsigned long>(c)));
    return true;
  };
  EXPECT_TRUE(walk_escapes("Caf?u00E9.txt", plain, escape));
  EXPECT_EQ(parts, (std::vector<std::string>{"[Caf]", "233", "[.txt]"}));
  parts.clear();
  EXPECT_TRUE(walk_escapes("?U01F600?uD800", plain, escape));
  EXPECT_EQ(parts, (std::vector<std::string>{"128512", "55296"}));
  // "?uD83D?uDE00" is refused because the two units together mean U+1F600, whose one form is
  // "?U01F600".
  const char* refused[] = {"a?b", "a?", "?u00e9", "?uD83D?uDE00", "x?U00FFFF"};
  for (const char* text : refused) EXPECT_FALSE(walk_escapes(text, plain, escape)) << text;
  // A high and a low surrogate apart from each other are two lone units.
  EXPECT_TRUE(walk_escapes("?uD83Dx?uDE00", plain, escape));
}

TEST(EscapeAsCharacter, SteppingCuttingAndWrappingNeverSplitAnEscape) {
  const std::string text = "ab?u00E9c表?U01F600";  // a b ?u00E9 c 95 5C ?U01F600
  EXPECT_EQ(char_length_at(text, 2), 6u);
  EXPECT_EQ(char_length_at(text, 9), 2u);
  EXPECT_EQ(char_length_at(text, 11), 8u);
  // The escape fills bytes 2 to 7, so a maximum of 3 to 7 would fall inside it; the cut has to
  // land on a character boundary instead.
  for (std::size_t max = 0; max <= text.size(); ++max) {
    const std::size_t cut = cut_length(text, max);
    const std::size_t boundaries[] = {0, 1, 2, 8, 9, 11, 19};
    bool on_boundary = false;
    for (std::size_t b : boundaries) on_boundary = on_boundary || cut == b;
    EXPECT_TRUE(on_boundary) << max << " cut at " << cut;
  }
  // An escape longer than the width of 4 gets a line of its own rather than being split.
  EXPECT_EQ(wrap(text, 4), (std::vector<std::string>{"ab", "?u00E9", "c表", "?U01F600"}));
  // A stray '?' is one byte like any other.
  EXPECT_EQ(char_length_at("a?b", 1), 1u);
}

TEST(EscapeAsCharacter, ALeadByteTakesNoMarkOrControlByteAsItsTrail) {
  // 0x81 is a lead byte, but '?' (0x3F) is below the trail range, so the escape at index 1 stays
  // whole.
  const std::string text = "\x81?u00E9";
  EXPECT_EQ(char_length_at(text, 0), 1u);
  EXPECT_EQ(char_length_at(text, 1), 6u);
  EXPECT_EQ(char_length_at("\x81\n", 0), 1u);
  EXPECT_EQ(char_length_at("\x95\x5C", 0), 2u) << "表 keeps its 0x5C trail byte";
  EXPECT_EQ(last_backslash("C:\\a?u00E9\\b"), 10u);
  // The 0x5C at index 11 is the trail byte of 表 and is not reported.
  EXPECT_EQ(backslash_positions("E:\\?u00E9\\表\\x"), (std::vector<std::size_t>{2, 9, 12}));
}

TEST(EscapeAsCharacter, CaseFoldingLeavesEscapesAlone) {
  // "?U01F600" is 😀; "?u01F600" is U+01F6 followed by "00": not the same name.
  EXPECT_FALSE(starts_with_ignoring_case("X:\\?u01F600", "x:\\?U01F600"));
  // Ordinary letters still fold around the escape: "BK" matches "bk".
  EXPECT_TRUE(starts_with_ignoring_case("X:\\BK\\?u00E9\\a", "x:\\bk\\?u00E9\\"));
}

}  // namespace
}  // namespace bk::text
