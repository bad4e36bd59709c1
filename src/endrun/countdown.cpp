// The countdown loop and the positions of its texts.
#include "endrun/countdown.h"

#include <cstdio>

#include "endrun/endrun_texts.h"

namespace bk::endrun {

CountdownLayout countdown_layout(int work_right, int work_bottom, int font_unit) {
  const int half_right = work_right / 2;
  const int half_bottom = work_bottom / 2;
  CountdownLayout layout;
  layout.overlay_width = 2 * work_right;
  layout.overlay_height = 2 * work_bottom;
  // With a right edge of 1920, a bottom edge of 1040 and u 7, the number goes to (813, 520) and
  // the message to (806, 555).
  layout.number_x = half_right - 21 * font_unit;
  layout.number_y = half_bottom;
  layout.message_x = half_right - 22 * font_unit;
  layout.message_y = half_bottom + 5 * font_unit;
  return layout;
}

bool run_countdown(Countdown& countdown, CountdownSurface& surface,
                   const CountdownLayout& layout) {
  const std::string_view message(kCountdownMessage, sizeof kCountdownMessage - 1);
  while (countdown.counting()) {
    surface.dispatch_one_message();
    // The cancel flag is set while a message is dispatched, so testing it here stops the loop
    // before it draws or counts again.
    if (countdown.cancelled()) break;
    char number[16];
    std::snprintf(number, sizeof number, kCountdownNumberFormat, countdown.shown_number());
    surface.draw_number(layout.number_x, layout.number_y, number);
    surface.draw_message(layout.message_x, layout.message_y, message);
    // Stepping after drawing makes 99 the first value drawn and 1 the last; value 0 ends the loop
    // undrawn.
    countdown.step();
    surface.sleep_milliseconds(Countdown::kStepMilliseconds);
  }
  return countdown.expired();
}

}  // namespace bk::endrun
