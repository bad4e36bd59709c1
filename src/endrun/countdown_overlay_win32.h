// The blue countdown overlay of the shutdown sequence: a borderless window over the whole
// screen, the two texts drawn by the sequence, and the user's cancel.
#pragma once

#include <windows.h>

#include "endrun/countdown.h"

namespace bk::endrun {

class CountdownOverlay final : public CountdownSurface {
 public:
  CountdownOverlay() = default;
  ~CountdownOverlay() override { close(); }
  CountdownOverlay(const CountdownOverlay&) = delete;
  CountdownOverlay& operator=(const CountdownOverlay&) = delete;

  // Creates the overlay with the window class `class_name` (whose window procedure must
  // hand the overlay's messages to handle_message), fills it blue and sets up the number
  // and message fonts. A left click or a close request then cancels `countdown`.
  bool open(HINSTANCE instance, const char* class_name, const CountdownLayout& layout,
            int font_unit, Countdown& countdown);

  // Puts the fonts back, releases the drawing contexts and destroys the overlay.
  void close();

  HWND window() const { return window_; }

  void dispatch_one_message() override;
  void draw_number(int x, int y, std::string_view text) override;
  void draw_message(int x, int y, std::string_view text) override;
  void sleep_milliseconds(unsigned milliseconds) override;

  // For the window procedure of the class: true when `window` is the open overlay (or is
  // being created as it); then `result` is the answer to the message.
  static bool handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                             LRESULT& result);

 private:
  void fill_blue(int width, int height);
  void set_up_texts(int font_unit);

  HWND window_ = nullptr;
  Countdown* countdown_ = nullptr;
  HDC number_dc_ = nullptr;
  HDC message_dc_ = nullptr;
  HFONT number_font_ = nullptr;
  HFONT message_font_ = nullptr;
  HGDIOBJ number_dc_old_font_ = nullptr;
  HGDIOBJ message_dc_old_font_ = nullptr;
};

}  // namespace bk::endrun
