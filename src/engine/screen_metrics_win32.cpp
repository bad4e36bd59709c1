// Start-up measurements of the window frame and the work area.
#include "engine/screen_metrics_win32.h"

#include <windows.h>

namespace bk::engine {

FrameMetrics measure_frame_metrics() {
  RECT rect = {0, 0, 800, 600};
  // The programs are not DPI aware, so the system DPI is the one this call applies.
  AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
  return frame_metrics_from_outer(rect.right - rect.left, rect.bottom - rect.top);
}

WorkArea read_work_area() {
  RECT rect = {0, 0, 0, 0};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace bk::engine
