// The list screen back to idle after a drop or a merge.
#include "registration/registration_end.h"

namespace bk::registration {

void end_registration(RegistrationWork& state) {
  state.registration = RegistrationState::kIdle;
  if (state.close_request != 0) {
    state.close_request = 0;
    state.continue_flag = 0;
  }
}

}  // namespace bk::registration
