// Names unique across the tests of every process running at the same time.
#include <atomic>
#include <cstdio>
#include <random>

#include "support/native_support.h"
#include "support/temp_folder.h"

namespace bktest {

std::string unique_name() {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}() & 0xFFFFFF;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "bk%lu-%u-%06x", process_id(), counter.fetch_add(1), salt);
  return buffer;
}

}  // namespace bktest
