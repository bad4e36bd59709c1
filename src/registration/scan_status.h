// The list screen's status line as a running drop and folder scan draw on it, and where
// its abort label is.
//
// The drop and the folder scan draw their progress directly into the status line while they
// run (the window is not repainted meanwhile); the program draws with GDI, tests record.
#pragma once

namespace bk::registration {

class ScanStatus {
 public:
  virtual ~ScanStatus() = default;
  // Overwrites the status line with blanks.
  virtual void clear() = 0;
  // " 登録中断 " on white, or on red while the pointer is over it.
  virtual void draw_abort_label(bool highlighted) = 0;
  // The folder scan's subfolder count beside the label.
  virtual void draw_subfolder_count(int subfolders) = 0;
  // "登録中... %d" with the file lines registered so far.
  virtual void draw_scan_progress(int new_file_lines) = 0;
  // True while the mouse pointer is over the label (drawn highlighted then).
  virtual bool pointer_over_abort_label() = 0;
};

// A status line that draws nothing and never has the pointer over its label.
class SilentScanStatus : public ScanStatus {
 public:
  void clear() override {}
  void draw_abort_label(bool) override {}
  void draw_subfolder_count(int) override {}
  void draw_scan_progress(int) override {}
  bool pointer_over_abort_label() override { return false; }
};

// True when the client point (x, y) of the list screen, font unit `u`, is where the walk
// draws the label highlighted: 2u < x < 11u, u/2 < y < 3u (exclusive, u/2 truncated). A
// click stops the scan over a wider area (in_abort_label, list_screen_geometry.h).
bool abort_label_highlighted(int x, int y, int u);

}  // namespace bk::registration
