// Size, placement and drawing coordinates of the progress window, from plain values.
#pragma once

namespace bk::engine {

// Layout value meaning "no placement stored": use the default placement.
inline constexpr int kPlacementNotSet = 77777;  // store::kNotSet of the layout file

// Frame metrics of an overlapped window: side border width and the offset from the
// window's top edge to its client area (caption + border).
struct FrameMetrics {
  int border = 0;
  int top = 0;
};

// The desktop work area in screen coordinates.
struct WorkArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct WindowPosition {
  int x = 0;
  int y = 0;
};

struct ProgressGeometry {
  int line_width = 0;     // characters of the path line
  int content_width = 0;  // W: the path line's width in pixels
  int x = 0;              // outer left edge
  int y = 0;              // outer top edge
  int width = 0;          // outer width
  int height = 0;         // outer height
};

struct ControlRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Frame metrics from the outer size of a window whose client area is 800 x 600.
FrameMetrics frame_metrics_from_outer(int outer_width, int outer_height);

// Window geometry for font unit `font_unit`: line width 100 when 100u plus the side part
// fits into the work area's right edge minus 16, otherwise as many characters as fit (at
// least one). Placement from layout values 8 and 9, or, when value 8 is not set,
// centred horizontally with the bottom edge at nine tenths of the work area's bottom.
ProgressGeometry progress_window_geometry(const FrameMetrics& frame, const WorkArea& work_area,
                                          int font_unit, int layout_x, int layout_y);

// A window of `width` x `height` at (x, y) moved the least so that it lies within the work
// area (its top-left corner first when it is larger than the work area).
WindowPosition position_within_work_area(const WorkArea& work_area, int x, int y, int width,
                                         int height);

// The position stored for a window whose outer top-left corner is at (left, top): each
// coordinate at least 0. Taken from the outer rectangle itself, not from the client
// position minus the measured frame: that frame belongs to a sizing window, and a window
// without a sizing border would creep up and left by the difference on every run.
WindowPosition stored_window_position(int outer_left, int outer_top);

// The " 中断 " button: (2u, trunc(0.7u)), 8u x trunc(2.8u), in single precision.
ControlRect abort_button_rect(int font_unit);

// Pen widths of the bar frame, (int)(0.58u), and of the bar, (int)(0.5u).
int frame_pen_width(int font_unit);
int bar_pen_width(int font_unit);

// Right end of the bar: u (w + 2) transferred / total, in double precision with the total
// taken as unsigned, limited to [2u, u (w + 2)]; 2u when the total is 0.
int bar_end_x(int font_unit, int line_width, int transferred_megabytes, int file_megabytes);

}  // namespace bk::engine
