// Native timestamps as Windows file times (100-ns ticks since 1601-01-01 UTC).
#pragma once

#include <sys/stat.h>

#include "platform/files.h"

namespace bk::platform {

// The native timestamp type, as stat() gives the last-write time.
using NativeTime = decltype(static_cast<struct stat*>(nullptr)->st_mtim);

FileTime file_time_from_native(const NativeTime& time);
NativeTime native_time_from_file_time(FileTime time);

}  // namespace bk::platform
