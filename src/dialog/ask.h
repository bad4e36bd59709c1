// The seam through which portable handlers show the message dialog.
//
// The program passes a function that shows `text` in `mode` (message_dialog.h) and returns
// the answer; tests pass one that records the texts and answers as the test says.
#pragma once

#include <functional>
#include <string_view>

namespace bk::dialog {

using Ask = std::function<int(std::string_view text, int mode)>;

}  // namespace bk::dialog
