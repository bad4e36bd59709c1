// Wrapping of a dialog message into lines of about 70 bytes, and its measures for sizing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bk::dialog {

// Bytes after which a line is broken (a double-byte character may make it one more).
inline constexpr int kWrapWidth = 70;

struct WrappedMessage {
  std::string text;          // the message with the inserted line feeds; fits the buffer
  int widest = 0;            // bytes of the longest line, each explicit LF counting for the
                             // line it starts
  int lines = 1;             // number of lines
  std::size_t consumed = 0;  // bytes of the message taken (the hint mode's width)
};

// Wraps `message` (up to its first NUL) as the dialog shows it: a line is broken once it holds
// 70 bytes, never inside a double-byte character; a lone lead byte at the end is dropped.
// The result never exceeds 2047 bytes: wrapping stops where the message buffer would overrun.
WrappedMessage wrap_message(std::string_view message);

}  // namespace bk::dialog
