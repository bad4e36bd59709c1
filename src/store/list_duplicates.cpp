// Within-type duplicate removal over the sorted line table with a set of seen keys.
#include "store/list_duplicates.h"

#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "store/list_line.h"
#include "store/list_sort_detail.h"
#include "store/list_texts.h"

namespace bk::store {

DuplicateRemoval remove_within_type_duplicates(ListText& list,
                                               const DuplicateMessageHook& show_message) {
  DuplicateRemoval result;
  const std::vector<ListLine> lines = detail::sorted_lines(list.bytes);
  std::vector<bool> drop(lines.size(), false);
  // File lines collide at the destination when their within-type keys are equal; a
  // folder-only line copies nothing, so only the same folder of the same drive repeats it.
  std::unordered_set<std::string_view> seen_files;
  std::unordered_set<std::string_view> seen_folders;
  seen_files.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ListLine& line = lines[i];
    if (!detail::is_key_line(line)) continue;
    if (line.status() == kStatusRemoved) {
      drop[i] = true;
      ++result.removed_lines;
      continue;
    }
    const bool folder_only = line.is_folder_only();
    const bool first = folder_only ? seen_folders.insert(line.cross_type_key()).second
                                   : seen_files.insert(line.within_type_key()).second;
    if (first) continue;
    drop[i] = true;
    ++result.removed_lines;
    if (!folder_only) ++result.duplicate_file_lines;
  }
  list.bytes = detail::join_lines(lines, list.bytes.size(), drop);
  recount_lines(list);
  detail::count_folder_groups(list);
  if (show_message && result.duplicate_file_lines > 0) {
    show_message(within_type_duplicate_message(result.duplicate_file_lines));
  }
  return result;
}

std::string within_type_duplicate_message(int file_lines) {
  char buffer[sizeof kWithinTypeDuplicateMessage + 16];
  std::snprintf(buffer, sizeof buffer, kWithinTypeDuplicateMessage, file_lines);
  return buffer;
}

}  // namespace bk::store
