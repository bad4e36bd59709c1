// The message dialog's size and placement rules; fractional factors are single precision,
// truncated toward zero.
#include "dialog/dialog_geometry.h"

#include <algorithm>

#include "dialog/dialog_texts.h"
#include "dialog/message_dialog.h"

namespace bk::dialog {
namespace {

// trunc(factor * u) in single precision.
int scaled(float factor, int u) { return static_cast<int>(factor * static_cast<float>(u)); }

// trunc(base + factor * u) in single precision.
int offset(int base, float factor, int u) {
  // The sum is formed in floating point and truncated once, so a negative factor can land one
  // pixel lower than base plus a scaled value: base 105, factor -4.6 and u 7 give 72.8 and so 72,
  // not 105 - 32 = 73.
  return static_cast<int>(static_cast<float>(base) + factor * static_cast<float>(u));
}

}  // namespace

int dialog_width(const WrappedMessage& message, int mode, int u) {
  int widest = message.widest;
  // The widest line is counted in bytes, each u pixels wide, with a floor that itself grows with
  // u: at u 7 it is 30 bytes, so even a tiny message gets 30 * 7 + 21 = 231 pixels.
  if (4.3f * static_cast<float>(u) > static_cast<float>(widest)) widest = scaled(4.3f, u);
  int width = widest * u + 3 * u;
  const int consumed = static_cast<int>(message.consumed);
  switch (mode) {
    case kPlainMode: width = std::max(width, 12 * u); break;
    case kQuestionMode: width = std::max(width, 29 * u); break;
    // The consumed byte count is compared directly with pixel widths, without a factor u.
    case kLinkOrRenameMode: width = std::max({width, consumed, 29 * u}); break;
    case kHintMode: width = std::max(width, consumed); break;
    default: break;
  }
  return width;
}

int dialog_height(const WrappedMessage& message, int u) {
  const float per_line = static_cast<float>(u) * 2.7f;
  // Truncation comes after multiplying by the line count, so fractions add up: 3 lines at u 7 give
  // 56 + 49 = 105. The fixed 7u holds the margins and the button row.
  return static_cast<int>(per_line * static_cast<float>(message.lines)) + 7 * u;
}

DialogLayout layout_dialog(const WrappedMessage& message, int mode, int u, int work_right,
                           int work_bottom) {
  DialogLayout layout;
  const int w = dialog_width(message, mode, u);
  const int h = dialog_height(message, u);
  layout.width = w;
  layout.height = h;
  layout.origin = {work_right / 2 - w / 2, work_bottom / 2 - h / 2};

  const int half = w / 2;
  const int row = offset(h, -4.6f, u);
  switch (mode) {
    case kPlainMode: {
      // Starting 4.3u left of the middle centres a button 8.6u wide; the pointer then goes to its
      // centre.
      const Box ok{offset(half, -4.3f, u), row, scaled(8.6f, u), 3 * u};
      layout.buttons.push_back({0, kOkCaption, ok});
      layout.moves_pointer = true;
      layout.pointer = {offset(ok.x, 4.3f, u), offset(ok.y, 1.5f, u)};
      break;
    }
    case kQuestionMode:
      layout.buttons.push_back({0, kYesCaption, {offset(half, -10.6f, u), row, scaled(8.6f, u), 3 * u}});
      layout.buttons.push_back({1, kNoCaption, {half + u, row, scaled(8.6f, u), 3 * u}});
      layout.moves_pointer = true;
      // This point lies in the 3u gap between the buttons and just above their row, so the pointer
      // rests on neither.
      layout.pointer = {half - u, h - 5 * u};
      break;
    case kLinkOrRenameMode:
      layout.buttons.push_back({0, kLinkCaption, {half - 10 * u, row, 8 * u, 3 * u}});
      layout.buttons.push_back({1, kRenameCaption, {half + u, row, 10 * u, 3 * u}});
      layout.moves_pointer = true;
      layout.pointer = {half - u, h - 6 * u};
      break;
    // The hint mode ends here with no buttons and the pointer left where it is.
    default:
      break;
  }
  return layout;
}

bool in_close_zone(int width, int u, int x, int y) {
  // All bounds are exclusive: width 231 and u 7 accept x 211 to 230 and y 1 to 20.
  return width - 3 * u < x && x < width && 0 < y && y < 3 * u;
}

Point close_mark_position(int width, int u) { return {width - 3 * u, 0}; }

int first_line_y(int u) { return scaled(1.5f, u); }

// Each line builds on the already truncated y before it: at u 7 the lines start at 10, 28 and 46.
int next_line_y(int y, int u) { return offset(y, 2.6f, u); }

}  // namespace bk::dialog
