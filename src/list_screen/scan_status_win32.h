// The status line drawn with GDI into the list screen's window while a drop runs.
#pragma once

#include <windows.h>

#include "registration/scan_status.h"

namespace bk::list_screen {

// Holds a device context of `window` with `font` selected, the opaque window colour as
// background and black text, from construction to destruction.
class GdiScanStatus : public registration::ScanStatus {
 public:
  GdiScanStatus(HWND window, HFONT font, int font_unit);
  ~GdiScanStatus() override;
  GdiScanStatus(const GdiScanStatus&) = delete;
  GdiScanStatus& operator=(const GdiScanStatus&) = delete;

  void clear() override;
  void draw_abort_label(bool highlighted) override;
  void draw_subfolder_count(int subfolders) override;
  void draw_scan_progress(int new_file_lines) override;
  bool pointer_over_abort_label() override;

 private:
  void text_at(int x, const char* text, int length);

  HWND window_;
  HDC dc_;
  HGDIOBJ old_font_;
  int u_;
};

}  // namespace bk::list_screen
