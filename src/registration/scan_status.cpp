// Where the abort label is drawn highlighted.
#include "registration/scan_status.h"

namespace bk::registration {

bool abort_label_highlighted(int x, int y, int u) {
  return 2 * u < x && x < 11 * u && u / 2 < y && y < 3 * u;
}

}  // namespace bk::registration
