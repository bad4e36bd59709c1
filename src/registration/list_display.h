// What the list screen shows of the current destination: the loaded list's rows, the column
// header, the file counts, the size total and which types have a list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/destination_paths.h"
#include "registration/display_rows.h"
#include "store/list_text.h"
#include "store/type_labels.h"

namespace bk::registration {

struct ListDisplay {
  DisplayRows rows;
  std::string header;              // header of the name column
  int destination_file_lines = 0;  // file lines of all five lists of the destination
  std::array<bool, store::kTypeCount> presence{};  // [type - '1']: the type has a list
  std::uint64_t size_total = 0;    // size fields of all five lists

  int row_count() const { return static_cast<int>(rows.rows.size()); }
  bool type_present(char type) const {
    return store::is_type_digit(type) && presence[static_cast<std::size_t>(type - '1')];
  }
};

// Rebuilds `display` from `list` (folder-sorted) and the five list files of `destination`.
// An empty list gives no rows and the "..." header; the destination's counts and total are
// read all the same.
void fill_display(ListDisplay& display, const store::ListText& list,
                  const engine::Destination& destination);

// Replaces `list` with the list of `type` of `destination`, folder-sorted. When that list
// is missing (or cannot be read): while a drop is starting the list stays empty; otherwise
// the first of the types '1'..'5' that has a readable list is loaded instead, or the list
// stays empty. Returns the type whose file was loaded, 0 when the list is empty.
char load_for_display(store::ListText& list, const engine::Destination& destination, char type,
                      bool drop_starting);

}  // namespace bk::registration
