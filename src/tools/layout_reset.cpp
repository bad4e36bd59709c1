// The layout reset: one rewrite of the layout settings file.
#include "tools/layout_reset.h"

#include "store/layout_settings.h"

namespace bk::tools {

bool run_layout_reset() {
  platform::ErrorCode error = 0;
  return store::write_layout_defaults(error);
}

}  // namespace bk::tools
