// Fuzz target: the layout settings reader; the font unit always in range, and what it reads
// writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/layout_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bk::store;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const LayoutValues v = parse_layout(content);
  if (v.font_unit < kMinFontUnit || v.font_unit > kMaxFontUnit) std::abort();
  const LayoutValues back = parse_layout(format_layout(v));
  const int a[] = {v.font_unit, v.home_left, v.home_top, v.list_left, v.list_top,
                   v.list_width, v.list_height, v.progress_left, v.progress_top};
  const int b[] = {back.font_unit, back.home_left, back.home_top, back.list_left,
                   back.list_top, back.list_width, back.list_height, back.progress_left,
                   back.progress_top};
  for (int i = 0; i < 9; ++i) {
    if (a[i] != b[i]) std::abort();
  }
  return 0;
}
