// The shutdown sequence: countdown on the overlay, clean-up, then the power-off request.
#include "endrun/shutdown_sequence_win32.h"

#include "endrun/countdown.h"
#include "endrun/countdown_overlay_win32.h"
#include "platform/system.h"

namespace bk::endrun {

bool run_shutdown_sequence(HINSTANCE instance, const char* class_name, int work_right,
                           int work_bottom, int font_unit) {
  Countdown countdown;
  const CountdownLayout layout = countdown_layout(work_right, work_bottom, font_unit);
  {
    CountdownOverlay overlay;
    // Without an overlay nobody could cancel: the PC stays on.
    if (!overlay.open(instance, class_name, layout, font_unit, countdown)) countdown.cancel();
    run_countdown(countdown, overlay, layout);
  }
  platform::end_fine_timer();
  if (!countdown.expired()) return false;
  platform::ErrorCode ignored = 0;
  platform::request_power_off(ignored);
  return true;
}

}  // namespace bk::endrun
