// The dialog's size, centring, buttons, pointer placement and close zone for given texts.
#include "dialog/dialog_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_texts.h"
#include "dialog/message_dialog.h"

namespace {

using namespace bk::dialog;

// Checks the dialog's layout arithmetic for fixed texts, font units and screen sizes, with no
// window handle involved. Text first goes through wrap_message, and the wrapped result then feeds
// layout_dialog or the separate width and height functions. The expected numbers are written out
// by hand, so a changed rounding step shows up as a difference of a pixel or more. Boxes are
// compared one member at a time, so a failure names the member that is off.
void expect_box(const Box& box, int x, int y, int width, int height) {
  EXPECT_EQ(box.x, x);
  EXPECT_EQ(box.y, y);
  EXPECT_EQ(box.width, width);
  EXPECT_EQ(box.height, height);
}

TEST(DialogLayout, QuestionModeAbcAtUnitSeven) {
  const DialogLayout l = layout_dialog(wrap_message("ABC"), kQuestionMode, 7, 1024, 768);
  // W = trunc(4.3 * 7) * 7 + 3 * 7 = 30 * 7 + 21 = 231; three bytes of text are too few to widen
  // it.
  EXPECT_EQ(l.width, 231);
  EXPECT_EQ(l.height, 67);
  // Each half is truncated before the subtraction: 512 - 115 = 397, while (1024 - 231) / 2 would
  // give 396.
  EXPECT_EQ(l.origin.x, 512 - 115);
  EXPECT_EQ(l.origin.y, 384 - 33);
  // The assertion ends the test on a wrong count, before the indexing below could run past the
  // vector.
  ASSERT_EQ(l.buttons.size(), 2u);
  EXPECT_STREQ(l.buttons[0].caption, kYesCaption);
  EXPECT_EQ(l.buttons[0].id, 0);
  expect_box(l.buttons[0].box, 40, 34, 60, 21);
  EXPECT_STREQ(l.buttons[1].caption, kNoCaption);
  EXPECT_EQ(l.buttons[1].id, 1);
  expect_box(l.buttons[1].box, 122, 34, 60, 21);
  EXPECT_TRUE(l.moves_pointer);
  // The pointer lands in the gap between the buttons (x 100 to 122) and above their top at 34, so
  // it rests on neither answer.
  EXPECT_EQ(l.pointer.x, 108);
  EXPECT_EQ(l.pointer.y, 32);
}

TEST(DialogLayout, PlainModeAbcAtUnitSeven) {
  const DialogLayout l = layout_dialog(wrap_message("ABC"), kPlainMode, 7, 1024, 768);
  EXPECT_EQ(l.width, 231);
  EXPECT_EQ(l.height, 67);
  ASSERT_EQ(l.buttons.size(), 1u);
  EXPECT_STREQ(l.buttons[0].caption, kOkCaption);
  expect_box(l.buttons[0].box, 84, 34, 60, 21);
  // With one button the pointer goes to its centre: 84 + 60 / 2 = 114 and 34 + 21 / 2 = 44.
  EXPECT_EQ(l.pointer.x, 114);
  EXPECT_EQ(l.pointer.y, 44);
}

TEST(DialogLayout, LinkOrRenameAndHintModes) {
  const DialogLayout link = layout_dialog(wrap_message("ABC"), kLinkOrRenameMode, 7, 1024, 768);
  EXPECT_EQ(link.width, 231);  // 29u = 203 is below the text width
  ASSERT_EQ(link.buttons.size(), 2u);
  EXPECT_STREQ(link.buttons[0].caption, kLinkCaption);
  expect_box(link.buttons[0].box, 115 - 70, 34, 56, 21);
  EXPECT_STREQ(link.buttons[1].caption, kRenameCaption);
  expect_box(link.buttons[1].box, 122, 34, 70, 21);
  EXPECT_EQ(link.pointer.x, 108);
  EXPECT_EQ(link.pointer.y, 67 - 42);

  const DialogLayout hint = layout_dialog(wrap_message("ABC"), kHintMode, 7, 1024, 768);
  EXPECT_EQ(hint.width, 231);
  EXPECT_TRUE(hint.buttons.empty());
  EXPECT_FALSE(hint.moves_pointer);
}

TEST(DialogLayout, ModeMinimumWidths) {
  // Font unit 4, empty text: m = trunc(17.2) = 17, W = 17 * 4 + 12 = 80.
  const WrappedMessage empty = wrap_message("");
  EXPECT_EQ(dialog_width(empty, kPlainMode, 4), 80);
  // Both two-button modes have a floor of 29u, and 29 * 4 = 116 beats the 80 from the text.
  EXPECT_EQ(dialog_width(empty, kQuestionMode, 4), 116);
  EXPECT_EQ(dialog_width(empty, kLinkOrRenameMode, 4), 116);
  EXPECT_EQ(dialog_width(empty, kHintMode, 4), 80);
  EXPECT_EQ(dialog_height(empty, 4), 10 + 28);  // trunc(2.7u) + 7u
  EXPECT_EQ(dialog_height(empty, 7), 18 + 49);

  // Unit 12, empty: m = 51, W = 51 * 12 + 36 = 648; the plain minimum 144 does not matter.
  EXPECT_EQ(dialog_width(empty, kPlainMode, 12), 648);

  // The hint and link modes take the consumed bytes as a pixel minimum.
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "a\n";
  const WrappedMessage many = wrap_message(lines);  // 60 bytes, widest line 2
  EXPECT_EQ(many.consumed, 60u);
  // 60 consumed bytes stay below 80, so the byte minimum has no effect yet.
  EXPECT_EQ(dialog_width(many, kHintMode, 4), 80);
  const WrappedMessage longer = wrap_message(lines + lines);  // 120 bytes
  EXPECT_EQ(dialog_width(longer, kHintMode, 4), 120);
  EXPECT_EQ(dialog_width(longer, kLinkOrRenameMode, 4), 120);
  // Question mode ignores the consumed bytes and keeps its 29u floor, even with 120 of them.
  EXPECT_EQ(dialog_width(longer, kQuestionMode, 4), 116);
}

TEST(DialogLayout, HeightGrowsWithLinesInSinglePrecision) {
  // u * 2.7 first, then times L: at u = 7, 18.9 * 10 = 189.
  const WrappedMessage ten = wrap_message("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  EXPECT_EQ(ten.lines, 10);
  // Truncation comes after the multiplication; truncating 18.9 first would give 180 instead of
  // 189.
  EXPECT_EQ(dialog_height(ten, 7), 189 + 49);
  const WrappedMessage three = wrap_message("a\nb\nc");
  EXPECT_EQ(dialog_height(three, 5), 40 + 35);  // 13.5 * 3 = 40.5
  // A wide line: 75 bytes wrap into 70 + 5, W = 70u + 3u.
  const WrappedMessage wide = wrap_message(std::string(75, 'w'));
  EXPECT_EQ(dialog_width(wide, kPlainMode, 7), 511);
  // Two lines give 18.9 * 2 = 37.8, truncated to 37.
  EXPECT_EQ(dialog_height(wide, 7), 37 + 49);
}

TEST(DialogLayout, CentredWithIntegerHalves) {
  const DialogLayout l = layout_dialog(wrap_message("ABC"), kPlainMode, 7, 1365, 741);
  EXPECT_EQ(l.origin.x, 682 - 115);
  EXPECT_EQ(l.origin.y, 370 - 33);
}

TEST(CloseZone, OpenBoundsOnAllSides) {
  // W = 231, u = 7: 210 < x < 231 and 0 < y < 21.
  struct Case {
    int x, y;
    bool inside;
  };
  // The first two points are the extreme inside pixels at opposite corners; the next four each sit
  // exactly on one bound and must be outside.
  const Case cases[] = {{211, 1, true},  {230, 20, true}, {210, 10, false}, {231, 10, false},
                        {220, 0, false}, {220, 21, false}, {100, 10, false}};
  for (const Case& c : cases) EXPECT_EQ(in_close_zone(231, 7, c.x, c.y), c.inside) << c.x << "," << c.y;
  // The mark is placed at the zone's own corner, a point that the open bounds exclude.
  EXPECT_EQ(close_mark_position(231, 7).x, 210);
  EXPECT_EQ(close_mark_position(231, 7).y, 0);
}

TEST(TextLines, PositionsStepByTwoPointSixUnits) {
  EXPECT_EQ(first_line_y(7), 10);          // 10.5
  // Each step starts from the already truncated y, so fractions are dropped line by line: 10 +
  // 18.2 gives 28, not 10.5 + 18.2 = 28.7.
  EXPECT_EQ(next_line_y(10, 7), 28);       // 28.2
  EXPECT_EQ(next_line_y(28, 7), 46);       // 46.2
  EXPECT_EQ(first_line_y(5), 7);           // 7.5
  EXPECT_EQ(next_line_y(7, 5), 20);        // 20.0
}

}  // namespace
