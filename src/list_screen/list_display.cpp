// Loading a list for the list screen and gathering the destination's counts.
#include "list_screen/list_display.h"

#include "platform/files.h"
#include "store/list_files.h"
#include "store/list_sort.h"

namespace bk::list_screen {

namespace {

// Takes the list file of `type` when it exists: `list` holds its lines, or nothing when it
// cannot be read (then `load` names it). False, and `list` untouched, when it is missing.
bool take_existing(store::ListText& list, const engine::Destination& destination, char type,
                   DisplayLoad& load) {
  const std::string path = store::list_file_name(destination.drive, destination.folder, type);
  if (!platform::path_exists(path)) return false;
  load.type = type;
  if (!store::load_list(path, list, load.error)) load.unreadable_file = path;
  return true;
}

}  // namespace

void fill_display(ListDisplay& display, const store::ListText& list,
                  const engine::Destination& destination) {
  display.rows = build_display_rows(list);
  display.header = list_header_text(display.rows.line_count > 0 ? first_line_type(list) : 0);
  const store::DestinationLines lines =
      store::destination_file_lines(destination.drive, destination.folder);
  display.destination_file_lines = lines.file_lines;
  display.presence = lines.present;
  display.size_total = store::destination_size_total(destination.drive, destination.folder);
}

DisplayLoad load_for_display(store::ListText& list, const engine::Destination& destination,
                             char type, bool drop_starting) {
  DisplayLoad load;
  bool taken = take_existing(list, destination, type, load);
  for (char other = store::kFirstTypeDigit;
       !taken && !drop_starting && other <= store::kLastTypeDigit; ++other) {
    taken = take_existing(list, destination, other, load);
  }
  if (!taken) list = store::ListText{};
  store::folder_sort(list);
  return load;
}

}  // namespace bk::list_screen
