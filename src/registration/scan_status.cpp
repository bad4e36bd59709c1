// The abort label's click and highlight areas.
#include "registration/scan_status.h"

namespace bk::registration {

namespace {

bool inside_label_rows(int y, int u) { return u / 2 < y && y < 3 * u; }

}  // namespace

bool abort_click_hits(int x, int y, int u) {
  return 2 * u < x && x < 12 * u && inside_label_rows(y, u);
}

bool abort_label_highlighted(int x, int y, int u) {
  return 2 * u < x && x < 11 * u && inside_label_rows(y, u);
}

}  // namespace bk::registration
