// Within-type duplicate removal over the sorted text: one table of the lines (parsed by a
// few threads for large texts), a merge of the runs of lines that share status, drive and
// kind (within each run the keys ascend), and one compaction of the text in place.
#include "store/list_duplicates.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <queue>
#include <string_view>
#include <vector>

#include "store/list_line.h"
#include "store/list_sort_detail.h"
#include "store/list_texts.h"

namespace bk::store {

namespace {

enum LineFlags : std::uint8_t {
  kWellFormed = 1,
  kKeyLine = 2,
  kFolderOnly = 4,
  kDropped = 8,
};

// One line of the sorted text. Tab offsets are meaningful for well-formed lines.
struct LineEntry {
  std::uint64_t offset;
  std::uint32_t first_tab;
  std::uint32_t second_tab;
};

// Key lines in sorted order sort by status digit, drive letter and the byte after the
// colon (TAB for a root line, backslash otherwise) before their within-type key. So the
// live key lines form at most 2 x 52 x 2 runs with equal status, drive and kind, and in
// each run the keys ascend; equal keys of different runs are found by merging the runs.
struct Run {
  std::size_t next;  // entry index of the run's next line
  std::size_t end;
};

class DuplicateFinder {
 public:
  DuplicateFinder(const std::string& text, const LineEntry* entries, std::uint8_t* flags)
      : text_(text), entries_(entries), flags_(flags) {}

  // Gives every live key line whose key was kept before it the kDropped flag.
  DuplicateRemoval find(const std::vector<Run>& runs) const {
    DuplicateRemoval found;
    const auto later = [this](const Run& a, const Run& b) { return below(b.next, a.next); };
    std::priority_queue<Run, std::vector<Run>, decltype(later)> merge(later);
    for (const Run& run : runs) merge.push(run);
    std::string_view current;
    bool have_current = false;
    std::bitset<256> folder_drives;
    while (!merge.empty()) {
      Run run = merge.top();
      merge.pop();
      const std::size_t i = run.next;
      const std::string_view key = key_of(i);
      const bool folder_only = (flags_[i] & kFolderOnly) != 0;
      const unsigned char drive = static_cast<unsigned char>(text_[entries_[i].offset + 1]);
      if (!have_current || key != current) {
        current = key;
        have_current = true;
        folder_drives.reset();
        if (folder_only) folder_drives.set(drive);
      } else if (!folder_only) {
        flags_[i] |= kDropped;
        ++found.removed_lines;
        ++found.duplicate_file_lines;
      } else if (folder_drives.test(drive)) {
        // Only the same folder of the same drive repeats a folder-only line.
        flags_[i] |= kDropped;
        ++found.removed_lines;
      } else {
        folder_drives.set(drive);
      }
      run.next = next_live(run.next + 1, run.end);
      if (run.next < run.end) merge.push(run);
    }
    return found;
  }

  // The first live key line at or after `i` and before `end` (`end` if none).
  std::size_t next_live(std::size_t i, std::size_t end) const {
    while (i < end && (flags_[i] & (kKeyLine | kDropped)) != kKeyLine) ++i;
    return i;
  }

  // The runs cut into `parts` parts by keys of the longest run: part k holds, of every
  // run, the lines whose keys lie between the k-th and the next cut key. Equal keys always
  // fall into one part, so the parts can be merged apart (and at once).
  std::vector<std::vector<Run>> cut_runs(const std::vector<Run>& runs, unsigned parts) const {
    std::vector<std::vector<Run>> cut(parts);
    if (runs.empty()) return cut;
    const Run longest = *std::max_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
      return a.end - a.next < b.end - b.next;
    });
    std::vector<std::size_t> cut_lines;  // lines of the longest run whose keys cut
    for (unsigned k = 1; k < parts; ++k) {
      const std::size_t at = next_live(longest.next + (longest.end - longest.next) / parts * k,
                                       longest.end);
      if (at < longest.end) cut_lines.push_back(at);
    }
    for (const Run& run : runs) {
      std::size_t from = run.next;
      for (std::size_t k = 0; k <= cut_lines.size(); ++k) {
        const std::size_t to = k < cut_lines.size() ? first_not_below(run, key_of(cut_lines[k]))
                                                    : run.end;
        const std::size_t first = next_live(from, to);
        if (first < to) cut[k].push_back({first, to});
        from = to;
      }
    }
    return cut;
  }

 private:
  // Where in `run` the live lines with keys not below `key` start (its keys ascend; the
  // range may hold damaged lines between them).
  std::size_t first_not_below(const Run& run, std::string_view key) const {
    std::size_t low = run.next, high = run.end;
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      const std::size_t live = next_live(middle, high);
      if (live == high) {
        high = middle;
      } else if (key_of(live) < key) {
        low = live + 1;
      } else {
        high = live;
      }
    }
    return low;
  }

  std::string_view key_of(std::size_t i) const {
    return std::string_view(text_).substr(entries_[i].offset + kWithinTypeKeyOffset,
                                          entries_[i].second_tab - kWithinTypeKeyOffset);
  }
  // Key order, and text order between equal keys (the first in sorted order is kept).
  bool below(std::size_t a, std::size_t b) const {
    const int order = key_of(a).compare(key_of(b));
    return order != 0 ? order < 0 : a < b;
  }

  const std::string& text_;
  const LineEntry* entries_;
  std::uint8_t* flags_;
};

// Status, drive and kind: lines with equal values form one run.
std::uint32_t run_group(const std::string& text, const LineEntry& entry) {
  const auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[entry.offset + k]));
  };
  return byte(0) << 16 | byte(1) << 8 | byte(3);
}

// The table of a sorted text's lines: an entry and flags per line. Marked lines are
// dropped at once.
struct LineTable {
  std::size_t lines = 0;
  std::unique_ptr<LineEntry[]> entries;
  std::unique_ptr<std::uint8_t[]> flags;
  int removed_lines = 0;
};

std::uint8_t line_flags(const ListLine& line) {
  std::uint8_t flag = line.well_formed ? kWellFormed : 0;
  if (detail::is_key_line(line)) {
    flag |= kKeyLine;
    if (line.is_folder_only()) flag |= kFolderOnly;
    if (line.status() == kStatusRemoved) flag |= kDropped;
  }
  return flag;
}

// Parses the text (every line ends with LF) in parts of about equal bytes that start at
// line starts, one thread a part: first each part's line count, which gives where its
// lines go in the table, then its lines.
LineTable parse_lines(const std::string& text) {
  // A list line has at least 20 bytes, so this never gives threads to a small list.
  const unsigned parts = detail::threads_for(text.size() / 20);
  std::vector<std::size_t> starts(parts + 1, text.size());
  for (unsigned part = 0; part < parts; ++part) {
    const std::size_t at = text.size() / parts * part;
    const std::size_t lf = at == 0 ? std::string::npos : text.find('\n', at - 1);
    starts[part] = at == 0 ? 0 : (lf == std::string::npos ? text.size() : lf + 1);
  }
  std::vector<std::size_t> first_line(parts + 1, 0);
  detail::on_threads(parts, [&](unsigned part) {
    first_line[part + 1] = static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(starts[part]),
                   text.begin() + static_cast<std::ptrdiff_t>(starts[part + 1]), '\n'));
  });
  for (unsigned part = 0; part < parts; ++part) first_line[part + 1] += first_line[part];

  LineTable table;
  table.lines = first_line[parts];
  table.entries.reset(new LineEntry[table.lines]);
  table.flags.reset(new std::uint8_t[table.lines]);
  std::vector<int> removed(parts, 0);
  detail::on_threads(parts, [&](unsigned part) {
    std::size_t i = first_line[part];
    std::size_t pos = starts[part];
    ListLine line;
    while (pos < starts[part + 1] && next_list_line(text, pos, line)) {
      table.entries[i] = {line.offset, static_cast<std::uint32_t>(line.first_tab),
                          static_cast<std::uint32_t>(line.second_tab)};
      table.flags[i] = line_flags(line);
      if (table.flags[i] & kDropped) ++removed[part];
      ++i;
    }
  });
  for (const int count : removed) table.removed_lines += count;
  return table;
}

// The runs of live key lines: consecutive in sorted order, equal in status, drive and kind.
std::vector<Run> key_line_runs(const std::string& text, const LineTable& table) {
  std::vector<Run> runs;
  std::uint32_t run_of_last = 0;
  for (std::size_t i = 0; i < table.lines; ++i) {
    if ((table.flags[i] & (kKeyLine | kDropped)) != kKeyLine) continue;
    const std::uint32_t group = run_group(text, table.entries[i]);
    if (runs.empty() || group != run_of_last) runs.push_back({i, i + 1});
    runs.back().end = i + 1;
    run_of_last = group;
  }
  return runs;
}

}  // namespace

DuplicateRemoval remove_within_type_duplicates(ListText& list,
                                               const DuplicateMessageHook& show_message) {
  detail::sort_list_bytes(list.bytes);
  const std::string& text = list.bytes;

  LineTable table = parse_lines(text);
  const std::size_t lines = table.lines;
  const LineEntry* entries = table.entries.get();
  std::uint8_t* flags = table.flags.get();
  DuplicateRemoval result;
  result.removed_lines = table.removed_lines;
  const std::vector<Run> runs = key_line_runs(text, table);
  // A run's range may hold damaged lines; the merge passes over them.
  const DuplicateFinder finder(text, entries, flags);
  const unsigned parts = detail::threads_for(lines);
  const std::vector<std::vector<Run>> cut = finder.cut_runs(runs, parts);
  std::vector<DuplicateRemoval> found(parts);
  detail::on_threads(parts, [&](unsigned part) { found[part] = finder.find(cut[part]); });
  for (const DuplicateRemoval& part : found) {
    result.removed_lines += part.removed_lines;
    result.duplicate_file_lines += part.duplicate_file_lines;
  }

  // Counts of what stays, read before anything moves.
  int kept_lines = 0;
  std::size_t longest = 0;
  int groups = 0;
  std::string_view previous_folder;
  bool have_folder = false;
  for (std::size_t i = 0; i < lines; ++i) {
    if (flags[i] & kDropped) continue;
    const std::size_t end = i + 1 < lines ? entries[i + 1].offset : text.size();
    longest = std::max<std::size_t>(longest, end - entries[i].offset);
    if (!(flags[i] & kWellFormed)) continue;
    ++kept_lines;
    const std::string_view folder =
        std::string_view(text).substr(entries[i].offset + 1, entries[i].first_tab - 1);
    if (!have_folder || folder != previous_folder) ++groups;
    previous_folder = folder;
    have_folder = true;
  }

  // Moves the kept lines together, a stretch of consecutive kept lines at a time.
  if (result.removed_lines > 0) {
    std::size_t written = 0;
    std::size_t stretch = 0;  // start of the kept stretch not moved yet
    for (std::size_t i = 0; i <= lines; ++i) {
      if (i < lines && !(flags[i] & kDropped)) continue;
      const std::size_t stop = i < lines ? entries[i].offset : text.size();
      if (stop > stretch) {
        std::memmove(&list.bytes[written], text.data() + stretch, stop - stretch);
        written += stop - stretch;
      }
      if (i < lines) {
        stretch = i + 1 < lines ? entries[i + 1].offset : text.size();
      }
    }
    list.bytes.resize(written);
  }
  list.line_count = kept_lines;
  list.record_width = static_cast<int>(longest + 4);
  list.folder_count = groups;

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
