// What a registration step needs from the program around it: the message dialog, the
// message pump, the status line and the list display.
//
// Every member may be left empty (tests): an empty Ask answers nothing, an empty pump
// dispatches nothing, an empty display hook does nothing.
#pragma once

#include <functional>
#include <string_view>

#include "dialog/ask.h"
#include "engine/message_pump.h"
#include "registration/scan_status.h"

namespace bk::registration {

struct RegistrationServices {
  dialog::Ask ask;                  // shows a message (plain mode) and waits for it
  engine::MessagePump pump;         // dispatches at most one pending window message
  ScanStatus* scan_status = nullptr;  // the status line while a drop runs
  std::function<void()> repaint;    // asks for a repaint of the main window (status line)
  std::function<void()> refill;     // rebuilds the list display from the list text
  // Selects and reveals the first folder row whose text is `folder_text` ("C:\dir\"); does
  // nothing when no row has it.
  std::function<void(std::string_view folder_text)> select_folder_row;
  // Selects and reveals row `row` of the display.
  std::function<void(int row)> select_row;
};

// Shows `text` in the plain mode when the services have a dialog.
void tell(const RegistrationServices& services, std::string_view text);

}  // namespace bk::registration
