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
#include <cstring>
#include <limits>
#include <string_view>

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

void radix_sort(const unsigned char* text, std::vector<Offset>& offsets) {
  std::vector<Item> items(offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) items[i].offset = offsets[i];
  fill_caches(text, items.data(), items.size(), 0);
  std::vector<Item> scratch(items.size());
  std::vector<Range> work;
  work.push_back({0, items.size(), 0, 0});
  while (!work.empty()) {
    Range range = work.back();
    work.pop_back();
    Item* part = items.data() + range.begin;
    if (range.count <= kSmallRange) {
      const std::size_t depth = range.depth + range.used;
      std::sort(part, part + range.count, [text, depth](const Item& a, const Item& b) {
        return line_below(text, a.offset, b.offset, depth);
      });
      continue;
    }
    if (range.used == kCacheBytes) {
      range.depth += kCacheBytes;
      range.used = 0;
      fill_caches(text, part, range.count, range.depth);
    }
    if (range.used == 0) {
      // Four bytes shared by the whole range (a common folder prefix) are passed at once.
      bool all_equal = true;
      for (std::size_t i = 1; i < range.count && all_equal; ++i) {
        all_equal = part[i].cache == part[0].cache;
      }
      if (all_equal) {
        // Equal caches with an LF are equal lines.
        if (!cache_holds_lf(part[0].cache)) {
          work.push_back({range.begin, range.count, range.depth, kCacheBytes});
        }
        continue;
      }
    }
    std::size_t counts[256] = {};
    for (std::size_t i = 0; i < range.count; ++i) ++counts[cache_byte(part[i].cache, range.used)];
    const std::size_t used = range.used + 1;
    const unsigned only = cache_byte(part[0].cache, range.used);
    if (counts[only] == range.count) {
      // One byte for all: nothing moves. Lines that end here are equal.
      if (only != '\n') work.push_back({range.begin, range.count, range.depth, used});
      continue;
    }
    std::size_t next[256];
    std::size_t sum = 0;
    for (int b = 0; b < 256; ++b) {
      next[b] = sum;
      sum += counts[b];
    }
    Item* out = scratch.data() + range.begin;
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
  std::string sorted;
  sorted.reserve(text.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (i + kPrefetchAhead < starts.size()) prefetch(text.data() + starts[i + kPrefetchAhead]);
    sorted.append(text.data() + starts[i], line_length(text, starts[i]));
  }
  text.swap(sorted);
}

}  // namespace bk::store::detail
