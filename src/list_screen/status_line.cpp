// Placing the status line's texts.
#include "list_screen/status_line.h"

#include "list_screen/display_format.h"
#include "list_screen/list_display_texts.h"
#include "registration/registration_messages.h"

namespace bk::list_screen {

// From the registration below.
using registration::merge_progress_text;

// Each x is a fixed multiple of the font unit, not measured from the text before it, so a part
// left out leaves a gap and the parts to its right keep their places.
std::vector<PlacedText> status_line_texts(const ListDisplay& display,
                                          const StatusLineInput& input) {
  const int u = input.font_unit;
  // Integer division rounds down: the default unit of 7 gives y = 3.
  const int y = u / 2;
  std::vector<PlacedText> texts;
  switch (input.counts) {
    case CountShown::kFileCounts:
      texts.push_back({2 * u, y, kFileCountLabel});
      texts.push_back({13 * u, y,
                       formatted(kFileCountFormat, display.rows.displayed_file_lines,
                                 display.destination_file_lines)});
      break;
    case CountShown::kDuplicateCheck:
      texts.push_back({2 * u, y, merge_progress_text(input.merge_done, input.merge_total)});
      break;
    // With no entry added here, the size label becomes the first element, still at 35 * 7 = 245
    // for the default unit.
    case CountShown::kNothing:
      break;
  }
  texts.push_back({35 * u, y, kSizeTotalLabel});
  texts.push_back(
      {44 * u, y, scaled_size_text(display.size_total, kTotalByteUnit, kStatusPadding)});
  // The result holds two to five texts depending on the case above and this flag, so an index does
  // not identify a part.
  if (input.free_space_shown) {
    texts.push_back({57 * u, y,
                     formatted(kFreeSpaceFormat, input.root.c_str(),
                               input.free_space_text.c_str(), kStatusPadding)});
  }
  return texts;
}

}  // namespace bk::list_screen
