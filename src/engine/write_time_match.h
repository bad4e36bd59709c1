// Whether a copy's last-write time matches its source's, at the time resolution of the
// destination volume (FAT keeps even seconds, exFAT 10 ms; NTFS and others exact).
#pragma once

#include <string_view>

#include "platform/files.h"

namespace bk::engine {

// Smallest time difference the volume with file system `file_system` can tell apart,
// in 100-ns ticks; 1 for an exact file system.
platform::FileTime write_time_resolution(std::string_view file_system);

// True when `source` and `copy` differ by less than `resolution`.
bool same_write_time(platform::FileTime source, platform::FileTime copy,
                     platform::FileTime resolution);

}  // namespace bk::engine
