// The GDI painter of the progress thread: three drawing contexts of the progress window.
#pragma once

#include <windows.h>

#include <atomic>

#include "engine/progress_painter.h"

namespace bk::engine {

class GdiProgressPainter : public ProgressPainter {
 public:
  // The window to draw into from the next acquire() on (nullptr: none).
  void set_window(HWND window) { window_.store(window); }

  // Text context (window font, opaque, black text), frame context (light-blue pen of
  // width (int)(0.58u)) and bar context (green pen of width (int)(0.5u)); both pens keep
  // the default white fill. False when there is no window.
  bool acquire(int font_unit) override;
  void release() override;
  void draw_text(int x, int y, std::string_view text, Rgb background) override;
  void draw_frame(int left, int top, int right, int bottom) override;
  void draw_bar(int left, int top, int right, int bottom) override;

 private:
  std::atomic<HWND> window_{nullptr};
  // Touched by the progress thread only.
  HWND held_window_ = nullptr;
  HDC text_dc_ = nullptr;
  HDC frame_dc_ = nullptr;
  HDC bar_dc_ = nullptr;
  HFONT font_ = nullptr;
  HPEN frame_pen_ = nullptr;
  HPEN bar_pen_ = nullptr;
  HGDIOBJ old_font_ = nullptr;
  HGDIOBJ old_frame_pen_ = nullptr;
  HGDIOBJ old_bar_pen_ = nullptr;
};

}  // namespace bk::engine
