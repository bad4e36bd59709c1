// Windows file times from and to native timestamps.
#include "platform/file_time_posix.h"

namespace bk::platform {

namespace {

// Converts by shifting the epoch and rescaling; a tick is 100 ns, so a native time loses its last
// two nanosecond digits.
constexpr std::int64_t kTicksPerSecond = 10000000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600LL;

}  // namespace

FileTime file_time_from_native(const NativeTime& ts) {
  const std::int64_t seconds = static_cast<std::int64_t>(ts.tv_sec) + kEpochDifference;
  // A time before 1601 would wrap in the unsigned result.
  if (seconds < 0) return 0;
  return static_cast<FileTime>(seconds) * kTicksPerSecond + static_cast<FileTime>(ts.tv_nsec / 100);
}

NativeTime native_time_from_file_time(FileTime time) {
  NativeTime ts{};
  // Signed before the subtraction: 0 ticks give -11644473600 seconds, not a huge number.
  ts.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(time / kTicksPerSecond) - kEpochDifference);
  ts.tv_nsec = static_cast<long>((time % kTicksPerSecond) * 100);
  return ts;
}

}  // namespace bk::platform
