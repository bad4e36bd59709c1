// Wraps dialog messages byte by byte, a lead byte always together with the byte after it.
#include "dialog/message_wrap.h"

#include <algorithm>

#include "dialog/message_dialog.h"
#include "text/name_escape.h"
#include "text/sjis.h"

namespace bk::dialog {

WrappedMessage wrap_message(std::string_view message) {
  const std::size_t nul = message.find('\0');
  if (nul != std::string_view::npos) message = message.substr(0, nul);
  const std::size_t room = kMessageBufferSize - 1;

  WrappedMessage out;
  std::size_t p = 0;
  int n = 0;  // bytes of the current line
  int breaks = 0;
  while (p < message.size()) {
    // A lead byte takes the byte after it, whatever that byte is (the text is shown as it
    // came, nothing after a damaged character is lost); only a lead byte at the very end
    // has nothing to pair with and is not shown. An escape of a name stays whole.
    std::size_t len = 1;
    const unsigned char byte = static_cast<unsigned char>(message[p]);
    if (text::is_lead_byte(byte)) {
      if (p + 1 >= message.size()) break;
      len = 2;
    } else if (byte == text::kEscapeMark) {
      len = text::char_length_at(message, p);
    }
    if (out.text.size() + len > room) break;
    out.text.append(message.substr(p, len));
    p += len;
    n += static_cast<int>(len);
    const bool at_end = p >= message.size();
    if (!at_end && message[p] == '\n') {
      // The line feed itself is taken next and counts toward the line it starts; a line
      // feed that no longer fits the buffer starts no line.
      if (out.text.size() + 1 > room) break;
      out.widest = std::max(out.widest, n);
      n = 0;
      ++breaks;
      continue;
    }
    if (n >= kWrapWidth) {
      if (out.text.size() + 1 > room) break;
      out.text.push_back('\n');
      out.widest = std::max(out.widest, n);
      n = 0;
      ++breaks;
    }
  }
  out.widest = std::max(out.widest, n);
  out.lines = breaks + 1;
  out.consumed = p;
  return out;
}

}  // namespace bk::dialog
