// Counting over the list text.
#include "store/list_text.h"

#include <algorithm>
#include <limits>

#include "store/list_line.h"
#include "store/text_lines.h"

namespace bk::store {

ListText make_list_text(std::string bytes) {
  ListText list;
  list.bytes = std::move(bytes);
  // A CR LF line end reads as the LF the suite writes; saving writes LF.
  cut_cr_before_lf(list.bytes);
  // Whole lines only, so that appending to the text can never join two lines.
  if (!list.bytes.empty() && list.bytes.back() != '\n') list.bytes += '\n';
  recount_lines(list);
  return list;
}

void recount_lines(ListText& list) {
  int lines = 0;
  std::size_t longest = 0;
  std::size_t pos = 0;
  ListLine line;
  while (next_list_line(list.bytes, pos, line)) {
    longest = std::max(longest, line.bytes.size());
    if (line.well_formed) ++lines;
  }
  list.line_count = lines;
  list.record_width = static_cast<int>(longest + 4);
}

std::uint64_t size_total_of(std::string_view bytes) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t total = 0;
  std::size_t pos = 0;
  ListLine line;
  while (next_list_line(bytes, pos, line)) {
    if (!line.well_formed) continue;
    const std::uint64_t size = line.size();
    // Comparing with the room left avoids wrapping: at a total of kMax - 5, a size of 5 is added
    // exactly and 6 gives kMax.
    total = size > kMax - total ? kMax : total + size;
  }
  return total;
}

int file_line_count_of(std::string_view bytes) {
  int count = 0;
  std::size_t pos = 0;
  ListLine line;
  while (next_list_line(bytes, pos, line)) {
    if (line.well_formed && !line.is_folder_only()) ++count;
  }
  return count;
}

}  // namespace bk::store
