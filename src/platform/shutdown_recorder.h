// The installed stand-in for the power-off request, shared by both platform layers.
#pragma once

#include "platform/system.h"

namespace bk::platform {

// Calls the installed recorder and returns true, or returns false when none is installed.
bool record_shutdown_if_installed();

}  // namespace bk::platform
