// Clock, timer resolution, the program folder and the power-off request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/error_codes.h"

namespace bk::platform {

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

LocalTime local_time();

// Milliseconds from an arbitrary start, monotonic.
std::uint64_t milliseconds_now();

void sleep_milliseconds(unsigned milliseconds);

// Asks for 1 ms timer resolution for the whole run of a program, and gives it back.
void begin_fine_timer();
void end_fine_timer();

// Folder of the running program, without a trailing backslash.
std::string program_folder();

// Makes `folder` the current directory (relative data paths start there).
bool set_current_folder(const std::string& folder);

// Enables the shutdown privilege and asks the system to switch the PC off.
// While a recorder is installed (tests) the request is handed to it instead.
using ShutdownRecorder = std::function<void()>;
bool request_power_off(ErrorCode& error);
void set_shutdown_recorder(ShutdownRecorder recorder);

}  // namespace bk::platform
