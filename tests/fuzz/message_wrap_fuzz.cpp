// Fuzz target: the message dialog's wrap. Taking out the line feeds it inserted gives back
// the message up to what it consumed, and it consumes the whole message (up to a NUL) unless
// only a lone lead byte at the very end is left (a lead byte takes the byte after it,
// whatever that is) or the next character would overrun the
// 2048-byte buffer; an inserted line feed never falls inside a double-byte character or an
// escape; a line is broken once it holds 70 bytes and not before (an explicit line feed
// counting for the line it starts); the widest line and the line count are the text's, counted
// as the system counts them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dialog/message_wrap.h"
#include "fuzz_checks.h"

namespace {

using fuzz::check;

constexpr std::size_t kRoom = 2047;  // the message buffer less its NUL
constexpr int kWidth = bk::dialog::kWrapWidth;

// The wrap's characters: an escape, a lead byte with the byte after it whatever that is
// (the dialog shows a damaged pair as it came), or one byte.
std::size_t wrap_char_at(std::string_view s, std::size_t pos) {
  if (const std::size_t e = fuzz::escape_at(s, pos)) return e;
  if (fuzz::lead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size()) return 2;
  return 1;
}

std::vector<bool> wrap_boundaries(std::string_view s) {
  std::vector<bool> at(s.size() + 1, false);
  for (std::size_t i = 0; i < s.size(); i += wrap_char_at(s, i)) at[i] = true;
  at[s.size()] = true;
  return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view message(reinterpret_cast<const char*>(data), size);
  const bk::dialog::WrappedMessage out = bk::dialog::wrap_message(message);
  message = message.substr(0, message.find('\0'));
  const std::string_view text = out.text;
  check(text.size() <= kRoom);
  check(out.consumed <= message.size());
  const std::vector<bool> boundary = wrap_boundaries(message);
  check(boundary[out.consumed]);

  // Walk the output against the message: a byte is the message's next one, or an inserted
  // line feed (never directly before an explicit one, which is taken as the break).
  std::size_t j = 0;
  int n = 0;           // bytes of the current line, an explicit line feed counted
  int widest = 0;
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (j < out.consumed && text[i] == message[j]) {
      // The system counts a break where the byte after a character is a line feed, so a line
      // feed that opens the message starts no line of its own.
      if (message[j] == '\n' && boundary[j] && j > 0) {
        widest = std::max(widest, n);
        n = 0;
        ++lines;
      }
      // A line holding 70 bytes was broken before this character.
      if (boundary[j]) check(n < kWidth);
      ++n;
      ++j;
      continue;
    }
    check(text[i] == '\n');
    check(j > 0 && boundary[j]);
    check(n >= kWidth);
    widest = std::max(widest, n);
    n = 0;
    ++lines;
  }
  check(j == out.consumed);
  widest = std::max(widest, n);
  check(out.widest == widest);
  check(out.lines == lines);

  if (out.consumed < message.size()) {
    const std::size_t next = wrap_char_at(message, out.consumed);
    const bool lone_lead_at_end = out.consumed + 1 == message.size() &&
                                  fuzz::lead(static_cast<unsigned char>(message.back()));
    check(lone_lead_at_end || text.size() + next + 1 > kRoom);
  } else {
    // A last line that reached 70 bytes ends with a break, when the buffer has room for it.
    check(n < kWidth || text.size() + 1 > kRoom);
  }
  return 0;
}
