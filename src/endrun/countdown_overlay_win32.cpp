// The countdown overlay window: creation, fill, fonts, the two texts and the cancel.
#include "endrun/countdown_overlay_win32.h"

#include "endrun/endrun_texts.h"
#include "platform/system.h"

namespace bk::endrun {

namespace {

// The one overlay that is open (or being created); its window procedure finds it here.
CountdownOverlay* g_open_overlay = nullptr;
// True only during CreateWindowExA, which sends messages before it returns the handle; window_ is
// still null then, so handle_message cannot recognise the window by comparison.
bool g_creating = false;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

bool CountdownOverlay::open(HINSTANCE instance, const char* class_name,
                            const CountdownLayout& layout, int font_unit,
                            Countdown& countdown) {
  // The window procedure reaches its object through one global pointer, so a second open is
  // refused and leaves the existing overlay untouched.
  if (g_open_overlay != nullptr) return false;
  countdown_ = &countdown;
  // The pointer, the countdown and the flag must be set before the window is created, because its
  // first messages already pass through handle_message.
  g_open_overlay = this;
  g_creating = true;
  window_ = CreateWindowExA(0, class_name, "", WS_POPUP, 0, 0, layout.overlay_width,
                            layout.overlay_height, nullptr, nullptr, instance, nullptr);
  g_creating = false;
  if (window_ == nullptr) {
    // Undoing the registration lets a later open try again.
    g_open_overlay = nullptr;
    countdown_ = nullptr;
    return false;
  }
  ShowWindow(window_, SW_MAXIMIZE);
  // This has a pending WM_PAINT handled at once, before the blue fill is drawn.
  UpdateWindow(window_);
  // Two contexts for one window let the number and the message each keep their own font and
  // colours, with no reselecting per draw. This relies on a window class without CS_OWNDC, which
  // would return the same context twice. Both are held until close().
  number_dc_ = GetDC(window_);
  message_dc_ = GetDC(window_);
  fill_blue(layout.overlay_width, layout.overlay_height);
  set_up_texts(font_unit);
  return true;
}

void CountdownOverlay::fill_blue(int width, int height) {
  HBRUSH brush = CreateSolidBrush(kBlue);
  // The null pen keeps the rectangle from getting an outline in another colour.
  HGDIOBJ old_pen = SelectObject(number_dc_, GetStockObject(NULL_PEN));
  HGDIOBJ old_brush = SelectObject(number_dc_, brush);
  Rectangle(number_dc_, 0, 0, width, height);
  SelectObject(number_dc_, old_pen);
  // The brush must be out of the context before it is deleted.
  SelectObject(number_dc_, old_brush);
  DeleteObject(brush);
}

void CountdownOverlay::set_up_texts(int u) {
  // At u 7 the number cells are 28 pixels high, which clears the message drawn 35 pixels below the
  // number's top.
  number_font_ = CreateFontA(4 * u, 4 * u, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, FIXED_PITCH, kNumberFontFace);
  // The progress window's font.
  message_font_ = CreateFontA(2 * u, u, 0, 0, u >= 6 ? FW_MEDIUM : FW_DONTCARE, FALSE,
                              FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                              kMessageFontFace);
  // The previous fonts are kept so that close() can select them back before deleting these.
  number_dc_old_font_ = SelectObject(number_dc_, number_font_);
  // Opaque mode paints the background behind each character, so a new digit replaces the old one
  // without erasing first.
  SetBkMode(number_dc_, OPAQUE);
  SetBkColor(number_dc_, kRed);
  SetTextColor(number_dc_, kBlack);
  message_dc_old_font_ = SelectObject(message_dc_, message_font_);
  SetBkMode(message_dc_, OPAQUE);
  SetBkColor(message_dc_, kBlue);
  SetTextColor(message_dc_, kWhite);
}

void CountdownOverlay::close() {
  // Makes repeated calls harmless, including the destructor's call after an explicit close or a
  // failed open.
  if (window_ == nullptr) return;
  if (number_dc_old_font_ != nullptr) SelectObject(number_dc_, number_dc_old_font_);
  if (message_dc_old_font_ != nullptr) SelectObject(message_dc_, message_dc_old_font_);
  // The fonts are deleted only once deselected, and the contexts are released while their window
  // still exists.
  if (message_font_ != nullptr) DeleteObject(message_font_);
  if (number_font_ != nullptr) DeleteObject(number_font_);
  if (number_dc_ != nullptr) ReleaseDC(window_, number_dc_);
  if (message_dc_ != nullptr) ReleaseDC(window_, message_dc_);
  number_dc_old_font_ = message_dc_old_font_ = nullptr;
  message_font_ = number_font_ = nullptr;
  number_dc_ = message_dc_ = nullptr;
  // Destroying the window sends further messages to its procedure, so window_ and g_open_overlay
  // stay set until this returns. It must run on the thread that created the window.
  DestroyWindow(window_);
  window_ = nullptr;
  countdown_ = nullptr;
  g_open_overlay = nullptr;
}

void CountdownOverlay::dispatch_one_message() {
  MSG message;
  // The null window filter takes messages for any window of this thread; with an empty queue the
  // call returns at once and the countdown goes on.
  if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void CountdownOverlay::draw_number(int x, int y, std::string_view text) {
  // The length is passed explicitly, so the text needs no terminating NUL.
  TextOutA(number_dc_, x, y, text.data(), static_cast<int>(text.size()));
}

void CountdownOverlay::draw_message(int x, int y, std::string_view text) {
  TextOutA(message_dc_, x, y, text.data(), static_cast<int>(text.size()));
}

void CountdownOverlay::sleep_milliseconds(unsigned milliseconds) {
  platform::sleep_milliseconds(milliseconds);
}

bool CountdownOverlay::handle_message(HWND window, UINT message, WPARAM wparam,
                                      LPARAM lparam, LRESULT& result) {
  CountdownOverlay* overlay = g_open_overlay;
  // On false, result is left unset and the caller must answer the message itself.
  if (overlay == nullptr || (window != overlay->window_ && !g_creating)) return false;
  switch (message) {
    case WM_LBUTTONDOWN:
      // Only the flag changes here; the countdown loop notices it after the dispatch returns.
      overlay->countdown_->cancel();
      result = 0;
      return true;
    case WM_CLOSE:
      // A close request stops the shutdown like a click; the sequence destroys the window.
      overlay->countdown_->cancel();
      result = 0;
      return true;
    case WM_ERASEBKGND:
      // All drawing is the sequence's: keep its blue fill.
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint validates the update region; without it Windows would keep producing WM_PAINT.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      result = 0;
      return true;
    }
    default:
      result = DefWindowProcA(window, message, wparam, lparam);
      return true;
  }
}

}  // namespace bk::endrun
