// One PeekMessage/Translate/Dispatch step.
#include "engine/message_pump_win32.h"

#include <windows.h>

namespace bk::engine {

// PeekMessageA does not wait for a message, so work that calls this goes on when none is pending.
bool dispatch_one_message() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

}  // namespace bk::engine
