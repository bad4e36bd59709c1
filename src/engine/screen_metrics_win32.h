// Frame metrics and the desktop work area, measured once at start-up.
#pragma once

#include "engine/progress_geometry.h"

namespace bk::engine {

// Border and top offset of an overlapped window with an 800 x 600 client area
// (WS_OVERLAPPEDWINDOW, no menu, no extended style) at the system DPI.
FrameMetrics measure_frame_metrics();

// The desktop work area (SPI_GETWORKAREA).
WorkArea read_work_area();

}  // namespace bk::engine
