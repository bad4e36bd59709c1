// What the list screen shows of the current destination: the loaded list's rows, the column
// header, the file counts, the size total and which types have a list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/destination_paths.h"
#include "platform/error_codes.h"
#include "list_screen/display_rows.h"
#include "store/list_text.h"
#include "store/type_labels.h"

namespace bk::list_screen {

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

// What load_for_display found: the type whose list file was taken, and the file that exists
// but could not be read (its list is shown empty).
struct DisplayLoad {
  char type = 0;               // '1'..'5', 0 when no list file was taken
  std::string unreadable_file;  // empty when the taken file was read
  platform::ErrorCode error = 0;
};

// Replaces `list` with the list of `type` of `destination`, folder-sorted. A file that
// exists is the one shown, even empty or unreadable. When it is missing: while a drop is
// starting the list stays empty; otherwise the first of the types '1'..'5' whose file exists
// is taken instead, or the list stays empty.
DisplayLoad load_for_display(store::ListText& list, const engine::Destination& destination,
                             char type, bool drop_starting);

}  // namespace bk::list_screen
