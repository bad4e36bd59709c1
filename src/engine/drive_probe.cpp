// The start-up drive probe: the first drive root that answers a free-space query.
#include "engine/drive_probe.h"

#include <string>

#include "platform/volumes.h"

namespace bk::engine {

bool probe_free_space_queries() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    platform::DriveSpace space;
    platform::ErrorCode ignored = 0;
    if (platform::drive_space(std::string(1, letter) + ":\\", space, ignored)) return true;
  }
  return false;
}

}  // namespace bk::engine
