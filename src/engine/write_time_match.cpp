// Write-time comparison at the destination volume's resolution.
#include "engine/write_time_match.h"

namespace bk::engine {

namespace {

// Decides whether two write times count as equal on a given file system. write_time_resolution
// turns the file system's name into a tolerance in 100-ns ticks, which the caller passes to
// same_write_time.
constexpr platform::FileTime kTicksPerMillisecond = 10'000;

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// FAT names give 20,000,000 ticks and exFAT 100,000; an unknown or empty name requires exact
// equality.
platform::FileTime write_time_resolution(std::string_view file_system) {
  if (equals_ignoring_case(file_system, "FAT") || equals_ignoring_case(file_system, "FAT12") ||
      equals_ignoring_case(file_system, "FAT16") || equals_ignoring_case(file_system, "FAT32")) {
    return 2000 * kTicksPerMillisecond;
  }
  if (equals_ignoring_case(file_system, "exFAT")) return 10 * kTicksPerMillisecond;
  return 1;
}

bool same_write_time(platform::FileTime source, platform::FileTime copy,
                     platform::FileTime resolution) {
  // Subtracts the smaller from the larger, so the order of the times does not matter.
  const platform::FileTime difference = source > copy ? source - copy : copy - source;
  // Strictly less: on FAT 19,999,999 ticks still match and 20,000,000 do not.
  return difference < resolution;
}

}  // namespace bk::engine
