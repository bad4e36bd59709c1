// Within-type duplicate removal over the sorted text: one table of the lines, a merge of
// the runs of lines that share status, drive and kind (within each run the keys ascend),
// and one compaction of the text in place.
#include "store/list_duplicates.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
  DuplicateFinder(const std::string& text, std::vector<LineEntry>& entries,
                  std::vector<std::uint8_t>& flags)
      : text_(text), entries_(entries), flags_(flags) {}

  // Gives every live key line whose key was kept before it the kDropped flag.
  DuplicateRemoval find(const std::vector<Run>& runs) {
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

 private:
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
  std::vector<LineEntry>& entries_;
  std::vector<std::uint8_t>& flags_;
};

// Status, drive and kind: lines with equal values form one run.
std::uint32_t run_group(const std::string& text, const LineEntry& entry) {
  const auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[entry.offset + k]));
  };
  return byte(0) << 16 | byte(1) << 8 | byte(3);
}

}  // namespace

DuplicateRemoval remove_within_type_duplicates(ListText& list,
                                               const DuplicateMessageHook& show_message) {
  detail::sort_list_bytes(list.bytes);
  const std::string& text = list.bytes;

  // The table of lines; marked lines are dropped at once, live key lines form runs.
  std::vector<LineEntry> entries;
  std::vector<std::uint8_t> flags;
  std::vector<Run> runs;
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  entries.reserve(lines);
  flags.reserve(lines);
  DuplicateRemoval result;
  std::uint32_t run_of_last = 0;
  std::size_t pos = 0;
  ListLine line;
  while (next_list_line(text, pos, line)) {
    const std::size_t i = entries.size();
    entries.push_back({line.offset, static_cast<std::uint32_t>(line.first_tab),
                       static_cast<std::uint32_t>(line.second_tab)});
    std::uint8_t flag = line.well_formed ? kWellFormed : 0;
    if (detail::is_key_line(line)) {
      flag |= kKeyLine;
      if (line.is_folder_only()) flag |= kFolderOnly;
      if (line.status() == kStatusRemoved) {
        flag |= kDropped;
        ++result.removed_lines;
      } else {
        const std::uint32_t group = run_group(text, entries.back());
        if (runs.empty() || group != run_of_last) runs.push_back({i, i + 1});
        runs.back().end = i + 1;
        run_of_last = group;
      }
    }
    flags.push_back(flag);
  }
  // A run's range may hold damaged lines; the merge passes over them.
  const DuplicateRemoval duplicates = DuplicateFinder(text, entries, flags).find(runs);
  result.removed_lines += duplicates.removed_lines;
  result.duplicate_file_lines = duplicates.duplicate_file_lines;

  // Counts of what stays, read before anything moves.
  int kept_lines = 0;
  std::size_t longest = 0;
  int groups = 0;
  std::string_view previous_folder;
  bool have_folder = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (flags[i] & kDropped) continue;
    const std::size_t end = i + 1 < entries.size() ? entries[i + 1].offset : text.size();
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
    for (std::size_t i = 0; i <= entries.size(); ++i) {
      if (i < entries.size() && !(flags[i] & kDropped)) continue;
      const std::size_t stop = i < entries.size() ? entries[i].offset : text.size();
      if (stop > stretch) {
        std::memmove(&list.bytes[written], text.data() + stretch, stop - stretch);
        written += stop - stretch;
      }
      if (i < entries.size()) {
        stretch = i + 1 < entries.size() ? entries[i + 1].offset : text.size();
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
