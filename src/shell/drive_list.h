// The drive box's content: every drive letter that answers with its volume, shown as root and
// label ("E:\USB"), and the volume label table that box entries and window titles use.
#pragma once

#include <string>
#include <vector>

#include "shell/box_entries.h"

namespace bk::shell {

// Asks the volume of every letter A to Z: `labels` gets the label of each drive that answers
// and an empty one for the others; returns the drive box entries in letter order.
std::vector<std::string> refresh_drive_list(VolumeLabels& labels);

// The drive box area of the home screen that refreshes the drive list when the pointer enters
// it: 3u < x < 28u, 7u < y < 10u (client coordinates).
bool in_drive_box_area(int u, int x, int y);

// One inner-loop pass with the pointer at (x, y): true once when the pointer has entered the
// area; `inside` remembers it until the pointer leaves.
bool drive_box_entered(bool& inside, int u, int x, int y);

}  // namespace bk::shell
