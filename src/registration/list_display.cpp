// Loading a list for the list screen and gathering the destination's counts.
#include "registration/list_display.h"

#include "platform/error_codes.h"
#include "store/list_files.h"
#include "store/list_sort.h"

namespace bk::registration {

namespace {

// True when the list of `type` was read (an existing, readable file); `list` holds it.
bool load_existing(store::ListText& list, const engine::Destination& destination, char type) {
  // The error code stays here: callers learn only that the list was not loaded, not whether it was
  // missing, unreadable or empty.
  const std::string path = store::list_file_name(destination.drive, destination.folder, type);
  platform::ErrorCode error = 0;
  // A successful load is not enough. A list without content also counts as not there, so
  // load_for_display goes on to another type.
  return store::load_list(path, list, error) && !list.empty();
}

}  // namespace

void fill_display(ListDisplay& display, const store::ListText& list,
                  const engine::Destination& destination) {
  display.rows = build_display_rows(list);
  // first_line_type is asked only when there is a line to read; 0 stands for no type.
  display.header = list_header_text(display.rows.line_count > 0 ? first_line_type(list) : 0);
  // Read by destination, not from `list`, so changes not yet saved do not show in these counts.
  const store::DestinationLines lines =
      store::destination_file_lines(destination.drive, destination.folder);
  display.destination_file_lines = lines.file_lines;
  display.presence = lines.present;
  display.size_total = store::destination_size_total(destination.drive, destination.folder);
}

char load_for_display(store::ListText& list, const engine::Destination& destination, char type,
                      bool drop_starting) {
  char loaded = load_existing(list, destination, type) ? type : 0;
  // With '3' requested but missing and '1' empty, a readable '2' sets `loaded` and ends the loop.
  for (char other = store::kFirstTypeDigit;
       !loaded && !drop_starting && other <= store::kLastTypeDigit; ++other) {
    if (load_existing(list, destination, other)) loaded = other;
  }
  if (!loaded) {
    // A failed attempt may have left something in `list`.
    list = store::ListText{};
    return 0;
  }
  store::folder_sort(list);
  return loaded;
}

}  // namespace bk::registration
