// GDI drawing of the abort label and the scan's progress at the status line's place.
#include "list_screen/scan_status_win32.h"

#include <string>

#include "list_screen/list_screen_geometry.h"
#include "registration/registration_messages.h"
#include "registration/registration_texts.h"

namespace bk::list_screen {

// From the registration below.
using registration::abort_label_highlighted;
using registration::kAbortLabel;
using registration::kStatusBlank;
using registration::scan_progress_text;
using registration::subfolder_count_text;

namespace {

COLORREF window_colour() {
  return RGB(kWindowColour.red, kWindowColour.green, kWindowColour.blue);
}

constexpr COLORREF kLabelColour = RGB(255, 255, 255);
constexpr COLORREF kHighlightColour = RGB(255, 0, 0);

}  // namespace

GdiScanStatus::GdiScanStatus(HWND window, HFONT font, int font_unit)
    : window_(window), dc_(GetDC(window)), old_font_(SelectObject(dc_, font)), u_(font_unit) {
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, window_colour());
  SetTextColor(dc_, RGB(0, 0, 0));
}

GdiScanStatus::~GdiScanStatus() {
  SelectObject(dc_, old_font_);
  ReleaseDC(window_, dc_);
}

void GdiScanStatus::text_at(int x, const char* text, int length) {
  TextOutA(dc_, x, u_ / 2, text, length);
}

void GdiScanStatus::clear() {
  text_at(2 * u_, kStatusBlank, static_cast<int>(sizeof kStatusBlank - 1));
}

void GdiScanStatus::draw_abort_label(bool highlighted) {
  SetBkColor(dc_, highlighted ? kHighlightColour : kLabelColour);
  text_at(2 * u_, kAbortLabel, static_cast<int>(sizeof kAbortLabel - 1));
  SetBkColor(dc_, window_colour());
}

void GdiScanStatus::draw_subfolder_count(int subfolders) {
  const std::string text = subfolder_count_text(subfolders);
  text_at(13 * u_, text.c_str(), static_cast<int>(text.size()));
}

void GdiScanStatus::draw_scan_progress(int new_file_lines) {
  const std::string text = scan_progress_text(new_file_lines);
  text_at(2 * u_, text.c_str(), static_cast<int>(text.size()));
}

bool GdiScanStatus::pointer_over_abort_label() {
  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(window_, &pointer);
  return abort_label_highlighted(pointer.x, pointer.y, u_);
}

}  // namespace bk::list_screen
