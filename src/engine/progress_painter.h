// What the progress thread draws with: text lines, the bar frame and the bar.
//
// The Win32 painter draws into the progress window with GDI; tests record the calls.
#pragma once

#include <string_view>

namespace bk::engine {

struct Rgb {
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
  bool operator==(const Rgb& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

inline constexpr Rgb kPathLineBackground{230, 230, 255};
inline constexpr Rgb kClearedLineBackground{255, 255, 255};
inline constexpr Rgb kWindowBackground{200, 200, 255};
inline constexpr Rgb kFramePenColour{230, 230, 255};
inline constexpr Rgb kBarPenColour{0, 255, 0};

class ProgressPainter {
 public:
  virtual ~ProgressPainter() = default;

  // Takes the drawing contexts and creates the pens for font unit `font_unit`. Returns
  // false when the window is not there; the thread then draws nothing until the next one.
  virtual bool acquire(int font_unit) = 0;

  // Puts back what acquire() took. Called only after a successful acquire().
  virtual void release() = 0;

  // Draws `text` (code page 932 bytes) at (x, y) in black on an opaque `background`.
  virtual void draw_text(int x, int y, std::string_view text, Rgb background) = 0;

  // A rectangle with the frame pen (light blue, white fill).
  virtual void draw_frame(int left, int top, int right, int bottom) = 0;

  // A rectangle with the bar pen (green, white fill).
  virtual void draw_bar(int left, int top, int right, int bottom) = 0;
};

}  // namespace bk::engine
