// The status line of the list screen as texts at their places: file counts (or the merge's
// progress), the size total of the destination and the free space of its drive.
#pragma once

#include <string>
#include <vector>

#include "list_screen/list_display.h"

namespace bk::list_screen {

struct PlacedText {
  int x = 0;
  int y = 0;
  std::string text;
};

// What the first part of the status line shows.
enum class CountShown {
  kFileCounts,      // no registration runs: displayed / destination file lines
  kDuplicateCheck,  // the merge runs: its own progress
  kNothing,         // a drop is being checked or scanned
};

struct StatusLineInput {
  int font_unit = 7;
  CountShown counts = CountShown::kFileCounts;
  int merge_done = 0;    // the merge's progress, for kDuplicateCheck: file lines checked
  int merge_total = 0;   // and file lines of the drop
  bool free_space_shown = false;  // some drive answers free-space queries
  std::string root;               // "E:\" of the current destination
  std::string free_space_text;    // the free bytes of its drive, as shown
};

// The status line's texts, left to right, all at y = u / 2.
std::vector<PlacedText> status_line_texts(const ListDisplay& display,
                                          const StatusLineInput& input);

}  // namespace bk::list_screen
