// Wrapping of dialog messages: 70-byte lines, double-byte characters kept whole, the buffer bound.
#include "dialog/message_wrap.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/message_dialog.h"

namespace {

using bk::dialog::wrap_message;
using bk::dialog::WrappedMessage;

TEST(WrapMessage, ShortAndEmptyMessages) {
  const WrappedMessage abc = wrap_message("ABC");
  EXPECT_EQ(abc.text, "ABC");
  EXPECT_EQ(abc.widest, 3);
  EXPECT_EQ(abc.lines, 1);
  EXPECT_EQ(abc.consumed, 3u);

  const WrappedMessage empty = wrap_message("");
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.widest, 0);
  EXPECT_EQ(empty.lines, 1);
  EXPECT_EQ(empty.consumed, 0u);
}

TEST(WrapMessage, LongSingleByteLinesBreakAfterSeventyBytes) {
  struct Case {
    int length;
    std::string expected;
    int lines;
  };
  const Case cases[] = {
      {69, std::string(69, 'a'), 1},
      // Exactly 70 bytes: the break is inserted after the last byte too.
      {70, std::string(70, 'a') + "\n", 2},
      {71, std::string(70, 'a') + "\n" + "a", 2},
      {75, std::string(70, 'a') + "\n" + std::string(5, 'a'), 2},
      {141, std::string(70, 'a') + "\n" + std::string(70, 'a') + "\n" + "a", 3},
  };
  for (const Case& c : cases) {
    const WrappedMessage w = wrap_message(std::string(c.length, 'a'));
    EXPECT_EQ(w.text, c.expected) << c.length;
    EXPECT_EQ(w.lines, c.lines) << c.length;
    EXPECT_EQ(w.widest, std::min(c.length, 70)) << c.length;
    EXPECT_EQ(w.consumed, static_cast<std::size_t>(c.length));
  }
}

TEST(WrapMessage, DoubleByteCharacterAfterSixtyNineBytesStaysWhole) {
  const std::string mirror = "鏡";  // 8B BE
  const WrappedMessage w = wrap_message(std::string(69, 'a') + mirror + "b");
  EXPECT_EQ(w.text, std::string(69, 'a') + mirror + "\n" + "b");
  EXPECT_EQ(w.widest, 71);
  EXPECT_EQ(w.lines, 2);
}

TEST(WrapMessage, TrailBytesThatLookLikeLineFeedsOrBackslashesAreNotSplit) {
  // 35 characters 表 (95 5C) are 70 bytes: the break comes after the last one.
  std::string table;
  for (int i = 0; i < 36; ++i) table += "表";
  const WrappedMessage w = wrap_message(table);
  ASSERT_EQ(w.text.size(), 73u);
  EXPECT_EQ(w.text.substr(0, 70), table.substr(0, 70));
  EXPECT_EQ(w.text[70], '\n');
  EXPECT_EQ(w.text.substr(71), "表");
}

TEST(WrapMessage, LoneLeadByteAtTheEndIsDropped) {
  const WrappedMessage w = wrap_message(std::string("AB") + '\x8B');
  EXPECT_EQ(w.text, "AB");
  EXPECT_EQ(w.widest, 2);
  EXPECT_EQ(w.consumed, 2u);
}

TEST(WrapMessage, ExplicitLineFeedCountsTowardTheLineItStarts) {
  const WrappedMessage w = wrap_message("ab\n" + std::string(75, 'c'));
  // The second line is the LF and 69 visible bytes, then the break.
  EXPECT_EQ(w.text, "ab\n" + std::string(69, 'c') + "\n" + std::string(6, 'c'));
  EXPECT_EQ(w.lines, 3);
  EXPECT_EQ(w.widest, 70);

  const WrappedMessage blank = wrap_message("a\n\nb");
  EXPECT_EQ(blank.text, "a\n\nb");
  EXPECT_EQ(blank.lines, 3);
  EXPECT_EQ(blank.widest, 2);
}

TEST(WrapMessage, StopsAtTheNulLikeTheBuffer) {
  const WrappedMessage w = wrap_message(std::string("AB\0CD", 5));
  EXPECT_EQ(w.text, "AB");
  EXPECT_EQ(w.consumed, 2u);
}

TEST(WrapMessage, NeverOverrunsTheMessageBuffer) {
  const std::size_t room = bk::dialog::kMessageBufferSize - 1;
  // 2047 single bytes would need 29 inserted line feeds.
  const WrappedMessage flat = wrap_message(std::string(room, 'x'));
  EXPECT_EQ(flat.text.size(), room);
  EXPECT_LT(flat.consumed, room);
  for (std::size_t i = 70; i < flat.text.size(); i += 71) EXPECT_EQ(flat.text[i], '\n') << i;

  // A line that fills the buffer to its last byte gets no line feed behind it: shifting
  // the lines with a first line of each length brings one line end onto the last byte.
  for (std::size_t first = 0; first <= 71; ++first) {
    const WrappedMessage shifted =
        wrap_message(std::string(first, 'y') + "\n" + std::string(room, 'x'));
    EXPECT_LE(shifted.text.size(), room) << first;
  }

  // Double-byte text: the stop never cuts a character in half.
  std::string wide;
  while (wide.size() + 2 <= room) wide += "鏡";
  wide += "a";
  const WrappedMessage w = wrap_message(wide);
  EXPECT_LE(w.text.size(), room);
  for (std::size_t i = 0; i < w.text.size();) {
    if (w.text[i] == '\n') {
      ++i;
      continue;
    }
    ASSERT_EQ(w.text.substr(i, 2), "鏡") << i;
    i += 2;
  }
}

TEST(WrapMessage, LeadByteTakesTheByteAfterItAndLosesNothing) {
  // A lead byte travels with the byte after it even when that byte is no trail byte (a line
  // feed, a space): the pair is one character of the line and the rest is still shown.
  struct Case {
    std::string message;
    int lines;
    int widest;
  };
  const Case cases[] = {
      {"\x81\n", 1, 2},
      {"a\x81 b", 1, 4},
      {"E:\\\x81\nOK", 1, 7},
      {"\x81\nA\nB", 2, 3},
  };
  for (const Case& c : cases) {
    const WrappedMessage w = wrap_message(c.message);
    EXPECT_EQ(w.text, c.message) << c.message;
    EXPECT_EQ(w.lines, c.lines) << c.message;
    EXPECT_EQ(w.widest, c.widest) << c.message;
    EXPECT_EQ(w.consumed, c.message.size()) << c.message;
  }
}

TEST(WrapMessage, EscapeOfANameIsNeverBrokenInside) {
  // 68 bytes, then the six bytes of ?u00E9: the break comes after the escape, not inside it.
  const std::string message = std::string(68, 'a') + "?u00E9" + "b";
  const WrappedMessage w = wrap_message(message);
  EXPECT_EQ(w.text, std::string(68, 'a') + "?u00E9" + "\n" + "b");
  EXPECT_EQ(w.lines, 2);
}

TEST(WrapMessage, LineCountWhereTheBufferEndsBeforeALineFeed) {
  // 29 lines of 69 bytes and 46 more fill the 2047 bytes to the last one; the line feed
  // behind them does not fit, so the text has 30 lines and the dialog is sized for 30.
  std::string message;
  for (int i = 0; i < 29; ++i) message += std::string(68, 'x') + "\n";
  message += std::string(46, 'y') + "\nz";
  const WrappedMessage w = wrap_message(message);
  EXPECT_EQ(w.text, message.substr(0, bk::dialog::kMessageBufferSize - 1));
  EXPECT_EQ(w.lines, 30);
}

}  // namespace
