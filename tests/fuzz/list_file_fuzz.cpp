// Fuzz target for the list file reader: load arbitrary bytes as a list file, count, sort,
// total and remove marked lines and duplicates, and check that a CR LF line end reads as
// LF and no other byte changes, that no line is lost, merged or left unsorted, that damaged
// lines stay, and that the duplicate removal keeps exactly the first live file line of
// every within-type key and the first of every repeated folder-only line, keys compared as
// the file system compares names (platform/name_compare.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "fuzz_checks.h"
#include "platform/files.h"
#include "platform/name_compare.h"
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

// One line as the duplicate rules see it, read from the bytes without the store's parser.
// A key line has the stored format (status '0', '1' or '2', a drive letter, a colon, then a
// backslash or the TAB of a root line, a TAB, the name, a TAB, a type digit '1'..'5' and
// 13 digits, LF or the end of the text) and no NUL byte; every other line is damaged.
struct ExpectedLine {
  bool key_line = false;
  char status = 0;
  bool folder_only = false;
  std::string_view within_type_key;  // from the byte after "X:\" up to the second TAB
  std::string_view cross_type_key;   // from the drive letter up to the second TAB
};

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

ExpectedLine read_line(std::string_view bytes) {
  ExpectedLine line;
  if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
  if (bytes.find('\0') != std::string_view::npos || bytes.size() < 4) return line;
  if (bytes[0] != '0' && bytes[0] != '1' && bytes[0] != '2') return line;
  if (!is_ascii_letter(bytes[1]) || bytes[2] != ':') return line;
  if (bytes[3] != '\\' && bytes[3] != '\t') return line;
  const std::size_t first_tab = bytes.find('\t', 3);
  const std::size_t second_tab = bytes.find('\t', first_tab + 1);
  if (second_tab == std::string_view::npos) return line;
  const std::string_view tail = bytes.substr(second_tab + 1);
  if (tail.size() != 14 || tail[0] < '1' || tail[0] > '5') return line;
  for (std::size_t i = 1; i < tail.size(); ++i) {
    if (tail[i] < '0' || tail[i] > '9') return line;
  }
  const std::string_view name = bytes.substr(first_tab + 1, second_tab - first_tab - 1);
  line.key_line = true;
  line.status = bytes[0];
  // The store marks a folder-only line by 0x08 as the name's second byte ("\b\b\b").
  line.folder_only = name.size() >= 2 && name[1] == '\b';
  line.within_type_key = bytes.substr(4, second_tab - 4);
  line.cross_type_key = bytes.substr(1, second_tab - 1);
  return line;
}

// The bytes as the reader must give them: the CRs right before an LF (or at the very end)
// left out, and a last line without LF given one.
std::string expected_list_bytes(const std::string& input) {
  std::string out = fuzz::without_line_end_crs(input);
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

// True when `key` equals one of `keys` as names compare; otherwise adds it. Linear, which
// is fine for fuzz inputs, and needs no order of the keys.
bool is_new_key(std::vector<std::string_view>& keys, std::string_view key) {
  for (const std::string_view k : keys) {
    if (bk::platform::paths_equal(k, key)) return false;
  }
  keys.push_back(key);
  return true;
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
  const std::string read_bytes = expected_list_bytes(input);
  check(list.bytes == read_bytes);

  const std::uint64_t total = size_total_of(list.bytes);
  const int files = file_line_count_of(list.bytes);
  check(files <= list.line_count);
  (void)total;

  ListText sorted = list;
  sort_lines(sorted);
  check(line_bag(sorted.bytes, false) == line_bag(read_bytes, false));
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

  // Removal of marked lines and of duplicates, against the rules read from the bytes here.
  std::string unmarked;
  std::string unique_expected;
  int marked = 0;
  int duplicate_files = 0;
  std::vector<std::string_view> file_keys;
  std::vector<std::string_view> folder_keys;
  pos = 0;
  while (next_list_line(sorted.bytes, pos, line)) {
    const ExpectedLine expected = read_line(line.bytes);
    if (expected.key_line && expected.status == '0') {
      ++marked;
      continue;
    }
    unmarked.append(line.bytes);
    if (!expected.key_line) {
      unique_expected.append(line.bytes);
    } else if (expected.folder_only ? is_new_key(folder_keys, expected.cross_type_key)
                                    : is_new_key(file_keys, expected.within_type_key)) {
      unique_expected.append(line.bytes);
    } else if (!expected.folder_only) {
      ++duplicate_files;
    }
  }

  ListText without_marks = list;
  check(remove_marked_lines(without_marks) == marked);
  check(without_marks.bytes == unmarked);

  ListText unique = list;
  const DuplicateRemoval removal = remove_within_type_duplicates(unique, nullptr);
  check(unique.bytes == unique_expected);
  check(removal.removed_lines ==
        static_cast<int>(line_bag(sorted.bytes, false).size() - line_bag(unique_expected, false).size()));
  check(removal.duplicate_file_lines == duplicate_files);
  check(unique.line_count == list.line_count - removal.removed_lines);
  return 0;
}
