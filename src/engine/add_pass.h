// The add pass of a mirror or differential list: the lines found by the folder checks,
// duplicates dropped, merged into the list text, copied and registered.
#pragma once

#include "engine/list_walk.h"

namespace bk::engine {

// Runs only when the add count is not 0. After an abort the remaining added lines are
// registered without a copy (the next run's first pass copies them).
void run_add_pass(ListWalk& walk);

}  // namespace bk::engine
