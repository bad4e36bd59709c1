// Fuzz target for the list file reader: load arbitrary bytes as a list file, count, sort,
// total and remove duplicates, and check that no line is lost, merged or left unsorted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
  std::set<std::string_view> keys;
  pos = 0;
  while (next_list_line(unique.bytes, pos, line)) {
    if (!line.well_formed) continue;
    check(line.status() != kStatusRemoved);
    check(keys.insert(line.within_type_key()).second);
  }
  return 0;
}
