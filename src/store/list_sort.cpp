// Sorting a list text in place with the radix sort of its lines, and cutting marked lines.
#include "store/list_sort.h"

#include <string_view>

#include "store/list_line.h"
#include "store/list_sort_detail.h"
#include "store/list_sort_radix.h"

namespace bk::store {

namespace detail {

namespace {

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool is_key_line(const ListLine& line) {
  if (!line.well_formed) return false;
  if (!is_known_status(line.status())) return false;
  // well_formed puts the first TAB at offset 3 or later, so bytes 1 to 3 exist.
  return is_drive_letter(line.bytes[1]) && line.bytes[2] == ':' &&
         (line.bytes[3] == '\\' || line.first_tab == 3);
}

void sort_list_bytes(std::string& bytes) {
  // A last line without LF sorts and is written back with one, so no two lines ever run
  // together.
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  sort_text_lines(bytes);
}

void count_folder_groups(ListText& list) {
  int groups = 0;
  std::string_view previous;
  bool have_previous = false;
  std::size_t pos = 0;
  ListLine line;
  while (next_list_line(list.bytes, pos, line)) {
    if (!line.well_formed) continue;
    if (!have_previous || line.folder() != previous) ++groups;
    previous = line.folder();
    have_previous = true;
  }
  list.folder_count = groups;
}

}  // namespace detail

void sort_lines(ListText& list) {
  detail::sort_list_bytes(list.bytes);
  recount_lines(list);
}

void folder_sort(ListText& list) {
  sort_lines(list);
  detail::count_folder_groups(list);
}

int remove_marked_lines(ListText& list) {
  detail::sort_list_bytes(list.bytes);
  const std::string_view text = list.bytes;
  detail::LineCompactor kept(list.bytes);
  int removed = 0;
  std::size_t pos = 0;
  ListLine line;
  while (next_list_line(text, pos, line)) {
    if (detail::is_key_line(line) && line.status() == kStatusRemoved) {
      ++removed;
      continue;
    }
    kept.keep(line);
  }
  kept.finish();
  recount_lines(list);
  return removed;
}

}  // namespace bk::store
