// Fuzz target for the list file reader: load arbitrary bytes as a list file, count, sort,
// total and remove duplicates, and check that no line is lost, merged or left unsorted, and
// that the duplicate removal keeps exactly the first live line of every within-type key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "store/list_duplicates.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"
#include "store/list_text.h"

namespace {

using namespace bk::store;

void check(bool condition) {
  if (!condition) std::abort();
}

// The lines of a text as a sorted multiset, each with its LF (as a sort writes them back).
std::vector<std::string> line_bag(std::string_view text, bool well_formed_only) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  ListLine line;
  while (next_list_line(text, pos, line)) {
    if (well_formed_only && !line.well_formed) continue;
    std::string bytes(line.bytes);
    if (bytes.back() != '\n') bytes += '\n';
    lines.push_back(bytes);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

const std::string& scratch_file() {
  static const std::string path = "list_file_fuzz_" + std::to_string(getpid()) + ".ini";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  bk::platform::ErrorCode error = 0;
  check(bk::platform::write_file(scratch_file(), input, error));
  ListText list;
  check(load_list(scratch_file(), list, error));
  check(bk::platform::delete_file(scratch_file(), error));
  const bool whole_lines = input.empty() || input.back() == '\n';
  check(list.bytes == (whole_lines ? input : input + "\n"));

  const std::uint64_t total = size_total_of(list.bytes);
  const int files = file_line_count_of(list.bytes);
  check(files <= list.line_count);
  (void)total;

  ListText sorted = list;
  sort_lines(sorted);
  check(line_bag(sorted.bytes, false) == line_bag(input, false));
  check(sorted.line_count == list.line_count);
  check(size_total_of(sorted.bytes) == total);
  std::size_t pos = 0;
  ListLine line;
  std::string_view previous;
  while (next_list_line(sorted.bytes, pos, line)) {
    check(line.bytes.back() == '\n');
    check(previous <= line.bytes);
    previous = line.bytes;
  }

  ListText folders = list;
  folder_sort(folders);
  check(folders.bytes == sorted.bytes);
  check(folders.folder_count <= folders.line_count);

  ListText unique = list;
  const DuplicateRemoval removal = remove_within_type_duplicates(unique, nullptr);
  check(unique.line_count == list.line_count - removal.removed_lines);
  check(line_bag(unique.bytes, false).size() + removal.removed_lines ==
        line_bag(input, false).size());
  // What stays: for every within-type key of a live line the first such line in sorted
  // order, and nothing else well-formed; the result is sorted.
  std::map<std::string_view, std::string_view> first_of_key;
  int live_lines = 0;
  int live_file_lines = 0;
  pos = 0;
  while (next_list_line(sorted.bytes, pos, line)) {
    if (!line.well_formed || line.status() == kStatusRemoved) continue;
    ++live_lines;
    if (!line.is_folder_only()) ++live_file_lines;
    first_of_key.emplace(line.within_type_key(), line.bytes);
  }
  std::set<std::string_view> keys;
  int kept_file_lines = 0;
  previous = {};
  pos = 0;
  while (next_list_line(unique.bytes, pos, line)) {
    check(previous <= line.bytes);
    previous = line.bytes;
    if (!line.well_formed) continue;
    check(line.status() != kStatusRemoved);
    check(keys.insert(line.within_type_key()).second);
    const auto first = first_of_key.find(line.within_type_key());
    check(first != first_of_key.end() && first->second == line.bytes);
    if (!line.is_folder_only()) ++kept_file_lines;
  }
  check(keys.size() == first_of_key.size());
  check(unique.line_count == static_cast<int>(keys.size()));
  check(removal.duplicate_file_lines == live_file_lines - kept_file_lines);
  check(removal.removed_lines == list.line_count - static_cast<int>(keys.size()));
  check(live_lines >= static_cast<int>(keys.size()));
  return 0;
}
