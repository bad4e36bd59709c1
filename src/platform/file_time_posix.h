// Native timestamps as Windows file times (100-ns ticks since 1601-01-01 UTC).
#pragma once

#include <time.h>

#include "platform/files.h"

namespace bk::platform {

FileTime file_time_from_timespec(const timespec& ts);
timespec timespec_from_file_time(FileTime time);

}  // namespace bk::platform
