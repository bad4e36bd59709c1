// Filling the handlers' message formats.
#include "shell/shell_message.h"

#include "dialog/message_dialog.h"
#include "text/sjis.h"

namespace bk::shell {

std::string message_text(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  auto arg = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return cut_for_display(out, dialog::kMessageBufferSize - 1);
}

std::string cut_for_display(std::string_view text, std::size_t max_bytes) {
  return std::string(text.substr(0, text::cut_length(text, max_bytes)));
}

}  // namespace bk::shell
