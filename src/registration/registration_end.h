// The end of a registration: the list screen back to idle, and a close of the window that
// waited for it.
#pragma once

#include "registration/registration_state.h"

namespace bk::registration {

// Sets the registration state to idle. A close that came while the registration ran (the
// scan reads the continue flag as its abort label, so the close could not clear it) now
// ends the list screen's inner loop.
void end_registration(RegistrationWork& state);

}  // namespace bk::registration
