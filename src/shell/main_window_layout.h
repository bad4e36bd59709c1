// Where the main window's controls, texts, lines and home help marks go, for a font unit u.
//
// Every coordinate is a client-area pixel and a multiple of u; a fractional multiple is
// computed in single precision and truncated toward zero (scaled(2.8f, 7) is 19).
#pragma once

#include <string_view>
#include <vector>

#include "list_screen/list_screen_layout.h"

namespace bk::shell {

// trunc(factor x u) in single precision.
int scaled(float factor, int font_unit);

// Control ids of the three screens.
enum ControlId : int {
  kDriveBoxId = 0,
  kRegisteredBoxId = 1,
  kDestinationBoxId = 2,
  kPowerOffAddBoxId = 3,
  kPowerOffBoxId = 4,
  kSourceBoxId = 5,
  kTargetBoxId = 6,
  kSearchButtonId = list_screen::kSearchButtonId,
  kEmlBoxId = 8,
  kFontBoxId = 9,
  kLinkBoxId = 10,
  kListViewId = list_screen::kListViewId,
  kAllBackupButtonId = 102,
  kRunBackupButtonId = 103,
  kRegisterFilesButtonId = 104,
  kAbortButtonControlId = 105,
  kFolderBoxId = 110,
  kSearchBoxId = list_screen::kSearchBoxId,
};

enum class ControlKind {
  kButton,
  kDropDownList,        // a drop-down list box that keeps the order it is given
  kSortedDropDownList,  // sorted, without integral height: the destination boxes
  kEmlDropDownList,     // sorted style, but its two entries are inserted at fixed indexes
  kEdit,
};

struct ControlPlace {
  int id = 0;
  ControlKind kind = ControlKind::kButton;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;  // for a drop-down list: the height of the box with its dropped list
  std::string_view text;  // caption of a button, initial text of an edit control
};

// The home screen's controls in creation order (the folder box last). A drop-down list is
// as high as half the work area's bottom edge `work_bottom`, so its dropped list shows that
// much.
std::vector<ControlPlace> home_controls(int font_unit, int work_bottom);

// The list screen's controls: src/list_screen/list_screen_layout.h.
using list_screen::ListLayout;
using list_screen::list_layout;

// A text the home screen paints, with its place.
struct PaintedText {
  std::string_view text;
  int x = 0;
  int y = 0;
};

// The home screen's texts (black on the window colour), its separator lines (y of each,
// drawn from x = 0 to 63u) and its help marks.
std::vector<PaintedText> home_texts(int font_unit);
std::vector<int> home_line_rows(int font_unit);
int home_line_end(int font_unit);
std::vector<PaintedText> home_help_marks(int font_unit);

}  // namespace bk::shell
