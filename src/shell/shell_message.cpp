// Filling the handlers' message formats.
#include "shell/shell_message.h"

#include "dialog/message_dialog.h"
#include "text/format_fill.h"
#include "text/sjis.h"

namespace bk::shell {

// Fills the format first and cuts afterwards, so long arguments count towards the limit; one byte
// of the dialog's buffer stays free for the terminator.
std::string message_text(std::string_view format, std::initializer_list<std::string_view> args) {
  return cut_for_display(text::fill_format(format, args), dialog::kMessageBufferSize - 1);
}

std::string cut_for_display(std::string_view text, std::size_t max_bytes) {
  return std::string(text.substr(0, text::cut_length(text, max_bytes)));
}

}  // namespace bk::shell
