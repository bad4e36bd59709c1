// Sorting a list text through a table of line views into one new buffer.
#include "store/list_sort.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "store/list_line.h"
#include "store/list_sort_detail.h"

namespace bk::store {

namespace detail {

namespace {

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool is_key_line(const ListLine& line) {
  if (!line.well_formed) return false;
  const char status = line.status();
  if (status != kStatusRemoved && status != kStatusAdded && status != kStatusRegistered) {
    return false;
  }
  // well_formed puts the first TAB at offset 3 or later, so bytes 1 to 3 exist.
  return is_drive_letter(line.bytes[1]) && line.bytes[2] == ':' &&
         (line.bytes[3] == '\\' || line.first_tab == 3);
}

std::vector<ListLine> sorted_lines(const std::string& bytes) {
  std::vector<std::string_view> views;
  views.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t lf = bytes.find('\n', pos);
    const std::size_t end = lf == std::string::npos ? bytes.size() : lf + 1;
    views.emplace_back(bytes.data() + pos, end - pos);
    pos = end;
  }
  // Unsigned byte order: char_traits<char> compares as unsigned char. A last line without
  // LF sorts as its bytes say and is written back with an LF.
  std::sort(views.begin(), views.end());
  std::vector<ListLine> lines;
  lines.reserve(views.size());
  for (const std::string_view view : views) {
    lines.push_back(parse_list_line(view, static_cast<std::size_t>(view.data() - bytes.data())));
  }
  return lines;
}

std::string join_lines(const std::vector<ListLine>& lines, std::size_t size_hint,
                       const std::vector<bool>& drop) {
  std::string out;
  out.reserve(size_hint + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!drop.empty() && drop[i]) continue;
    const std::string_view bytes = lines[i].bytes;
    out.append(bytes.data(), bytes.size());
    if (bytes.back() != '\n') out += '\n';
  }
  return out;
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
  const std::vector<ListLine> lines = detail::sorted_lines(list.bytes);
  list.bytes = detail::join_lines(lines, list.bytes.size(), {});
  recount_lines(list);
}

void folder_sort(ListText& list) {
  sort_lines(list);
  detail::count_folder_groups(list);
}

int remove_marked_lines(ListText& list) {
  const std::vector<ListLine> lines = detail::sorted_lines(list.bytes);
  std::vector<bool> drop(lines.size(), false);
  int removed = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (detail::is_key_line(lines[i]) && lines[i].status() == kStatusRemoved) {
      drop[i] = true;
      ++removed;
    }
  }
  list.bytes = detail::join_lines(lines, list.bytes.size(), drop);
  recount_lines(list);
  return removed;
}

}  // namespace bk::store
