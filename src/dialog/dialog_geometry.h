// Sizes and positions of the message dialog, its buttons, its text and its pointer placement,
// as pure functions of the font unit, the wrapped text and the mode.
#pragma once

#include <vector>

#include "dialog/message_wrap.h"

namespace bk::dialog {

struct Point {
  int x = 0;
  int y = 0;
};

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ButtonPlace {
  int id = 0;             // control identifier; pressing it answers id + 1
  const char* caption = nullptr;
  Box box;                // in client coordinates
};

struct DialogLayout {
  int width = 0;   // W
  int height = 0;  // H
  Point origin;    // top-left corner on the screen, centred in the work area
  std::vector<ButtonPlace> buttons;
  bool moves_pointer = false;  // the mode places the pointer (client point `pointer`)
  Point pointer;
};

// Size W x H of the dialog for a wrapped message in `mode` with font unit `u`.
int dialog_width(const WrappedMessage& message, int mode, int u);
int dialog_height(const WrappedMessage& message, int u);

// Everything the window needs; `work_right` and `work_bottom` are the work area's edges.
DialogLayout layout_dialog(const WrappedMessage& message, int mode, int u, int work_right,
                           int work_bottom);

// True when the client point (x, y) lies over the close mark of a dialog `width` wide.
bool in_close_zone(int width, int u, int x, int y);

// Where the close mark "×" is drawn.
Point close_mark_position(int width, int u);

// Vertical positions of the text lines: the first one, and each after the one at `y`.
int first_line_y(int u);
int next_line_y(int y, int u);

// Left edge of every text line and inset of the inner panel.
inline constexpr int kTextLeft = 10;
inline constexpr int kPanelInset = 5;

}  // namespace bk::dialog
