// GDI drawing of the path line, the bar frame, the bar and the progress line.
#include "engine/progress_painter_win32.h"

#include <string>

#include "engine/progress_geometry.h"
#include "engine/progress_window_win32.h"
#include "platform/wide_names_win32.h"

namespace bk::engine {

namespace {

// Draws through three device contexts, one each for text, frame and bar, with the font or pen
// selected once in acquire(). The draw methods therefore select nothing themselves and are valid
// only between a successful acquire() and its release().
COLORREF colour(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

}  // namespace

bool GdiProgressPainter::acquire(int font_unit) {
  HWND window = window_.load();
  if (window == nullptr || !IsWindow(window)) return false;
  // Kept apart from window_, which set_window() may change before release(): the contexts must go
  // back to the window they were taken from.
  held_window_ = window;

  text_dc_ = GetDC(window);
  font_ = create_window_font(font_unit);
  old_font_ = SelectObject(text_dc_, font_);
  SetBkMode(text_dc_, OPAQUE);
  SetTextColor(text_dc_, RGB(0, 0, 0));

  frame_dc_ = GetDC(window);
  frame_pen_ = CreatePen(PS_SOLID, frame_pen_width(font_unit), colour(kFramePenColour));
  old_frame_pen_ = SelectObject(frame_dc_, frame_pen_);

  bar_dc_ = GetDC(window);
  bar_pen_ = CreatePen(PS_SOLID, bar_pen_width(font_unit), colour(kBarPenColour));
  old_bar_pen_ = SelectObject(bar_dc_, bar_pen_);
  return true;
}

void GdiProgressPainter::release() {
  // The earlier objects are selected again first, because a font or pen must not be deleted while
  // a context still has it selected.
  SelectObject(text_dc_, old_font_);
  SelectObject(frame_dc_, old_frame_pen_);
  SelectObject(bar_dc_, old_bar_pen_);
  ReleaseDC(held_window_, text_dc_);
  ReleaseDC(held_window_, frame_dc_);
  ReleaseDC(held_window_, bar_dc_);
  DeleteObject(font_);
  DeleteObject(frame_pen_);
  DeleteObject(bar_pen_);
  text_dc_ = frame_dc_ = bar_dc_ = nullptr;
  font_ = nullptr;
  frame_pen_ = bar_pen_ = nullptr;
  held_window_ = nullptr;
}

// Drawn in Unicode, so that a path's escapes show as their characters. The background
// covers what the bytes take as half-width characters, as before: a padded line still
// wipes a longer one drawn before it, and a line of wide characters stays inside it.
void GdiProgressPainter::draw_text(int x, int y, std::string_view text, Rgb background) {
  SetBkColor(text_dc_, colour(background));
  SIZE extent = {};
  GetTextExtentPoint32A(text_dc_, text.data(), static_cast<int>(text.size()), &extent);
  const RECT area = {x, y, x + extent.cx, y + extent.cy};
  const std::wstring shown = platform::to_wide_for_display(text);
  ExtTextOutW(text_dc_, x, y, ETO_OPAQUE | ETO_CLIPPED, &area, shown.data(),
              static_cast<UINT>(shown.size()), nullptr);
}

void GdiProgressPainter::draw_frame(int left, int top, int right, int bottom) {
  Rectangle(frame_dc_, left, top, right, bottom);
}

void GdiProgressPainter::draw_bar(int left, int top, int right, int bottom) {
  Rectangle(bar_dc_, left, top, right, bottom);
}

}  // namespace bk::engine
