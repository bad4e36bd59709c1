// Most-significant-byte radix sort of a text's lines over 32-bit line offsets.
//
// Lines of a registration list share long folder prefixes; comparing whole lines reads
// those prefixes again at every comparison. Here a range of lines first skips the prefix
// all of them share, then is split by its next byte into up to 256 ranges, each sorted the
// same way from the byte after; small ranges are sorted by comparison. Four bytes of each
// line are cached beside its offset, so only every fourth pass reads the scattered lines. Work waits on an
// explicit stack, so that no line length can overflow the thread's stack.
#include "store/list_sort_radix.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>

#include "store/list_sort_detail.h"

namespace bk::store::detail {

namespace {

using Offset = std::uint32_t;

// Ranges this small are sorted by comparison.
constexpr std::size_t kSmallRange = 32;

// How many lines ahead the loops over line offsets ask for their bytes: the lines lie
// anywhere in the text, and waiting for each one in turn would dominate the sort.
constexpr std::size_t kPrefetchAhead = 16;

inline void prefetch(const void* address) { __builtin_prefetch(address); }

// Lines at `a` and `b` of `text` agree before `depth`: true when a's line is below b's.
inline bool line_below(const unsigned char* text, Offset a, Offset b, std::size_t depth) {
  const unsigned char* x = text + a + depth;
  const unsigned char* y = text + b + depth;
  while (*x == *y) {
    if (*x == '\n') return false;  // equal lines
    ++x;
    ++y;
  }
  return *x < *y;
}

// A line in the sort: where it starts, and a cache of four of its bytes from the range's
// depth on, the first in the highest byte; bytes after the line's LF read as 0. Most
// passes read the cache, which lies in order in memory, instead of the scattered lines.
struct Item {
  Offset offset;
  std::uint32_t cache;
};

constexpr std::size_t kCacheBytes = 4;

inline std::uint32_t cached_bytes(const unsigned char* line) {
  std::uint32_t cache = 0;
  for (std::size_t k = 0; k < kCacheBytes; ++k) {
    cache |= static_cast<std::uint32_t>(line[k]) << (8 * (kCacheBytes - 1 - k));
    if (line[k] == '\n') break;  // the line ends: nothing after it is read
  }
  return cache;
}

inline unsigned cache_byte(std::uint32_t cache, std::size_t k) {
  return (cache >> (8 * (kCacheBytes - 1 - k))) & 0xFF;
}

// A range of items whose lines agree on their first `depth` + `used` bytes; the cache holds
// bytes depth to depth + 3, of which the first `used` are those shared.
struct Range {
  std::size_t begin;
  std::size_t count;
  std::size_t depth;
  std::size_t used;
};

// How many bytes from `depth` on every line of the range shares with the first one; the
// count stops before an LF, so the byte it points at exists in every line of the range.
std::size_t shared_prefix(const unsigned char* text, const Item* items, std::size_t count,
                          std::size_t depth) {
  const unsigned char* first = text + items[0].offset + depth;
  std::size_t shared = std::numeric_limits<std::size_t>::max();
  for (std::size_t i = 1; i < count && shared != 0; ++i) {
    if (i + kPrefetchAhead < count) prefetch(text + items[i + kPrefetchAhead].offset + depth);
    const unsigned char* other = text + items[i].offset + depth;
    std::size_t k = 0;
    while (k < shared && first[k] == other[k] && first[k] != '\n') ++k;
    shared = k;
  }
  return shared == std::numeric_limits<std::size_t>::max() ? 0 : shared;
}

void fill_caches(const unsigned char* text, Item* items, std::size_t count, std::size_t depth) {
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) prefetch(text + items[i + kPrefetchAhead].offset + depth);
    items[i].cache = cached_bytes(text + items[i].offset + depth);
  }
}

bool cache_holds_lf(std::uint32_t cache) {
  for (std::size_t k = 0; k < kCacheBytes; ++k) {
    if (cache_byte(cache, k) == '\n') return true;
  }
  return false;
}

// Sorts one range a step further: by comparison when small, else by its next byte into
// sub-ranges, which go to `work`.
void sort_step(const unsigned char* text, Item* items, Item* scratch, Range range,
               std::vector<Range>& work) {
  Item* part = items + range.begin;
  if (range.count <= kSmallRange) {
    const std::size_t depth = range.depth + range.used;
    std::sort(part, part + range.count, [text, depth](const Item& a, const Item& b) {
      return line_below(text, a.offset, b.offset, depth);
    });
    return;
  }
  if (range.used == kCacheBytes) {
    range.depth += kCacheBytes;
    range.used = 0;
    fill_caches(text, part, range.count, range.depth);
  }
  if (range.used == 0) {
    bool all_equal = true;
    for (std::size_t i = 1; i < range.count && all_equal; ++i) {
      all_equal = part[i].cache == part[0].cache;
    }
    if (all_equal) {
      // Equal caches with an LF are equal lines. Otherwise the range shares a longer
      // prefix (a common folder): one pass over the lines finds how long, and the caches
      // start after it.
      if (cache_holds_lf(part[0].cache)) return;
      const std::size_t depth = range.depth + kCacheBytes;
      const std::size_t skip = shared_prefix(text, part, range.count, depth);
      fill_caches(text, part, range.count, depth + skip);
      work.push_back({range.begin, range.count, depth + skip, 0});
      return;
    }
  }
  std::size_t counts[256] = {};
  for (std::size_t i = 0; i < range.count; ++i) ++counts[cache_byte(part[i].cache, range.used)];
  const std::size_t used = range.used + 1;
  const unsigned only = cache_byte(part[0].cache, range.used);
  if (counts[only] == range.count) {
    // One byte for all: nothing moves. Lines that end here are equal.
    if (only != '\n') work.push_back({range.begin, range.count, range.depth, used});
    return;
  }
  std::size_t next[256];
  std::size_t sum = 0;
  for (int b = 0; b < 256; ++b) {
    next[b] = sum;
    sum += counts[b];
  }
  Item* out = scratch + range.begin;
  for (std::size_t i = 0; i < range.count; ++i) {
    out[next[cache_byte(part[i].cache, range.used)]++] = part[i];
  }
  std::memcpy(part, out, range.count * sizeof(Item));
  std::size_t start = range.begin;
  for (int b = 0; b < 256; ++b) {
    // Lines whose LF is at this byte end here and are equal to each other.
    if (counts[b] > 1 && b != '\n') work.push_back({start, counts[b], range.depth, used});
    start += counts[b];
  }
}

// Sorts every range of `work` completely.
void sort_ranges(const unsigned char* text, Item* items, Item* scratch, std::vector<Range> work) {
  while (!work.empty()) {
    const Range range = work.back();
    work.pop_back();
    sort_step(text, items, scratch, range, work);
  }
}

// Large texts are split on this thread until no range holds more than a share of the
// lines, then the ranges are sorted on a few threads (they are disjoint parts of the
// tables). The order does not depend on how the work was shared.
void radix_sort(const unsigned char* text, std::vector<Offset>& offsets) {
  std::vector<Item> items(offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) items[i].offset = offsets[i];
  fill_caches(text, items.data(), items.size(), 0);
  std::vector<Item> scratch(items.size());
  std::vector<Range> work{{0, items.size(), 0, 0}};
  const unsigned threads = threads_for(items.size());
  if (threads <= 1) {
    sort_ranges(text, items.data(), scratch.data(), std::move(work));
  } else {
    const std::size_t share = items.size() / (8 * threads);
    const auto smaller = [](const Range& a, const Range& b) { return a.count < b.count; };
    while (!work.empty()) {
      const auto largest = std::max_element(work.begin(), work.end(), smaller);
      if (largest->count <= share) break;
      const Range range = *largest;
      work.erase(largest);
      sort_step(text, items.data(), scratch.data(), range, work);
    }
    std::sort(work.begin(), work.end(), [](const Range& a, const Range& b) { return a.count > b.count; });
    std::atomic<std::size_t> taken{0};
    const auto sort_shares = [&] {
      for (std::size_t i = taken++; i < work.size(); i = taken++) {
        sort_ranges(text, items.data(), scratch.data(), {work[i]});
      }
    };
    std::vector<std::thread> helpers;
    try {
      for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(sort_shares);
    } catch (const std::system_error&) {
      // Fewer helpers: this thread takes what they leave.
    }
    sort_shares();
    for (std::thread& helper : helpers) helper.join();
  }
  for (std::size_t i = 0; i < items.size(); ++i) offsets[i] = items[i].offset;
}

// Length of the line at `start`, its LF included (every line of the text has one).
std::size_t line_length(const std::string& text, std::size_t start) {
  const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
  return static_cast<std::size_t>(static_cast<const char*>(lf) - (text.data() + start)) + 1;
}

// Texts too large for 32-bit offsets: a comparison sort of line views.
void sort_large_text(std::string& text) {
  std::vector<std::string_view> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = line_length(text, pos);
    lines.emplace_back(text.data() + pos, length);
    pos += length;
  }
  std::sort(lines.begin(), lines.end());
  std::string sorted;
  sorted.reserve(text.size());
  for (const std::string_view line : lines) sorted.append(line);
  text.swap(sorted);
}

}  // namespace

bool lines_are_sorted(const std::string& text) {
  std::size_t previous = 0;
  std::size_t pos = text.empty() ? 0 : line_length(text, 0);
  while (pos < text.size()) {
    const std::size_t length = line_length(text, pos);
    const std::string_view before(text.data() + previous, pos - previous);
    const std::string_view line(text.data() + pos, length);
    if (line < before) return false;
    previous = pos;
    pos += length;
  }
  return true;
}

std::vector<std::uint32_t> sorted_line_starts(const std::string& text) {
  std::vector<Offset> starts;
  starts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
  for (std::size_t pos = 0; pos < text.size(); pos += line_length(text, pos)) {
    starts.push_back(static_cast<Offset>(pos));
  }
  radix_sort(reinterpret_cast<const unsigned char*>(text.data()), starts);
  return starts;
}

void sort_text_lines(std::string& text) {
  if (lines_are_sorted(text)) return;
  if (text.size() > std::numeric_limits<Offset>::max()) {
    sort_large_text(text);
    return;
  }
  const std::vector<Offset> starts = sorted_line_starts(text);
  // The lines in their new order, written by a few threads in parts of equal line counts:
  // first each part's line lengths, then, at the part's place, its lines.
  std::vector<std::uint32_t> lengths(starts.size());
  std::string sorted(text.size(), '\0');
  const unsigned threads = threads_for(starts.size());
  const std::size_t per_part = (starts.size() + threads - 1) / threads;
  std::vector<std::size_t> part_bytes(threads + 1, 0);
  const auto measure = [&](unsigned part) {
    const std::size_t end = std::min(starts.size(), (part + 1) * per_part);
    std::size_t bytes = 0;
    for (std::size_t i = part * per_part; i < end; ++i) {
      if (i + kPrefetchAhead < end) prefetch(text.data() + starts[i + kPrefetchAhead]);
      lengths[i] = static_cast<std::uint32_t>(line_length(text, starts[i]));
      bytes += lengths[i];
    }
    part_bytes[part + 1] = bytes;
  };
  const auto copy = [&](unsigned part) {
    const std::size_t end = std::min(starts.size(), (part + 1) * per_part);
    char* out = &sorted[part_bytes[part]];
    for (std::size_t i = part * per_part; i < end; ++i) {
      std::memcpy(out, text.data() + starts[i], lengths[i]);
      out += lengths[i];
    }
  };
  on_threads(threads, measure);
  for (unsigned part = 0; part < threads; ++part) part_bytes[part + 1] += part_bytes[part];
  on_threads(threads, copy);
  text.swap(sorted);
}

}  // namespace bk::store::detail
