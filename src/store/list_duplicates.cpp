// Within-type duplicate removal over the sorted text: one table of the lines with a hash of
// each key (parsed by a few threads for large texts), hash tables that find the repeated
// keys in text order (one per share of the hash values, each on its own thread), and one
// compaction of the text in place.
#include "store/list_duplicates.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "store/list_keys.h"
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

// The table of a sorted text's lines: an entry, flags and a key hash per line. Marked lines
// are dropped at once.
struct LineTable {
  std::size_t lines = 0;
  std::unique_ptr<LineEntry[]> entries;
  std::unique_ptr<std::uint8_t[]> flags;
  std::unique_ptr<std::uint32_t[]> hashes;  // of the key a live key line is compared by
  int removed_lines = 0;
};

bool is_live_key_line(std::uint8_t flags) { return (flags & (kKeyLine | kDropped)) == kKeyLine; }

// The key a line is compared by: a file line's within-type key (the drive does not count:
// equal keys copy onto one destination file); a folder-only line's cross-type key (it goes
// only when the same folder of the same drive came before it).
std::string_view compared_key(const std::string& text, const LineEntry& entry,
                              std::uint8_t flags) {
  const std::size_t from = (flags & kFolderOnly) ? 1 : kWithinTypeKeyOffset;
  return std::string_view(text).substr(entry.offset + from, entry.second_tab - from);
}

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
// lines go in the table, then its lines and their key hashes.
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
  table.hashes.reset(new std::uint32_t[table.lines]);
  std::vector<int> removed(parts, 0);
  detail::on_threads(parts, [&](unsigned part) {
    std::size_t i = first_line[part];
    std::size_t pos = starts[part];
    ListLine line;
    while (pos < starts[part + 1] && next_list_line(text, pos, line)) {
      table.entries[i] = {line.offset, static_cast<std::uint32_t>(line.first_tab),
                          static_cast<std::uint32_t>(line.second_tab)};
      const std::uint8_t flags = line_flags(line);
      table.flags[i] = flags;
      table.hashes[i] =
          is_live_key_line(flags) ? list_key_hash(compared_key(text, table.entries[i], flags)) : 0;
      if (flags & kDropped) ++removed[part];
      ++i;
    }
  });
  for (const int count : removed) table.removed_lines += count;
  return table;
}

// Which of `parts` shares a hash belongs to (its high bits; the slots use the low ones).
unsigned share_of(std::uint32_t hash, unsigned parts) {
  return static_cast<unsigned>((static_cast<std::uint64_t>(hash) * parts) >> 32);
}

// The hash's bits mixed, so that keys that differ only at their end spread over the slots.
std::uint32_t slot_hash(std::uint32_t hash) {
  hash ^= hash >> 16;
  hash *= 0x85EBCA6Bu;
  hash ^= hash >> 13;
  hash *= 0xC2B2AE35u;
  return hash ^ (hash >> 16);
}

// Gives every live key line of share `share` whose key an earlier line of the text (in
// sorted order) kept the kDropped flag. Keys compare as the file system compares names, so
// no order of the keys is assumed: the sort orders whole lines, and a name that goes on
// with a byte below TAB sorts before the shorter name it starts with.
DuplicateRemoval find_repeated_keys(const std::string& text, const LineTable& table,
                                    unsigned share, unsigned parts) {
  const LineEntry* entries = table.entries.get();
  std::uint8_t* flags = table.flags.get();
  const std::uint32_t* hashes = table.hashes.get();
  // The share is read before the flags: only this share's thread writes its lines' flags.
  // (Other lines have hash 0 and are never written.)
  std::size_t members = 0;
  for (std::size_t i = 0; i < table.lines; ++i) {
    if (share_of(hashes[i], parts) == share && is_live_key_line(flags[i])) ++members;
  }
  std::size_t slots = 16;
  while (slots < members * 2) slots *= 2;
  const std::size_t mask = slots - 1;
  // Line indexes (a text holds fewer than 2^32 lines); kEmpty marks a free slot.
  constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  std::vector<std::uint32_t> kept(slots, kEmpty);

  DuplicateRemoval found;
  for (std::size_t i = 0; i < table.lines; ++i) {
    if (share_of(hashes[i], parts) != share || !is_live_key_line(flags[i])) continue;
    const std::uint8_t kind = flags[i] & kFolderOnly;
    const std::string_view key = compared_key(text, entries[i], flags[i]);
    std::size_t slot = slot_hash(hashes[i]) & mask;
    bool repeated = false;
    for (; kept[slot] != kEmpty; slot = (slot + 1) & mask) {
      const std::uint32_t j = kept[slot];
      if (hashes[j] == hashes[i] && (flags[j] & kFolderOnly) == kind &&
          list_keys_equal(compared_key(text, entries[j], flags[j]), key)) {
        repeated = true;
        break;
      }
    }
    if (!repeated) {
      kept[slot] = static_cast<std::uint32_t>(i);
      continue;
    }
    flags[i] |= kDropped;
    ++found.removed_lines;
    if (!kind) ++found.duplicate_file_lines;
  }
  return found;
}

}  // namespace

DuplicateRemoval remove_within_type_duplicates(ListText& list,
                                               const DuplicateMessageHook& show_message) {
  detail::sort_list_bytes(list.bytes);
  const std::string& text = list.bytes;

  LineTable table = parse_lines(text);
  const std::size_t lines = table.lines;
  const LineEntry* entries = table.entries.get();
  const std::uint8_t* flags = table.flags.get();
  DuplicateRemoval result;
  result.removed_lines = table.removed_lines;
  // Equal keys have equal hashes, so they always meet in one share.
  const unsigned parts = detail::threads_for(lines);
  std::vector<DuplicateRemoval> found(parts);
  detail::on_threads(parts, [&](unsigned part) {
    found[part] = find_repeated_keys(text, table, part, parts);
  });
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
