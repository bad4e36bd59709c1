// Comparing the keys of list lines as the file system compares the names they stand for.
//
// Two registrations whose paths differ only in the case of their letters (P:\c\X.txt and
// P:\c\x.txt) name one source file, and would be copied onto one destination file; their
// keys are one key. Equality is platform::paths_equal (ordinal without case; natively only
// ASCII letters fold). The hash is equal for every two keys that compare equal, so hashed
// containers keyed by it find them; it folds ASCII letters and the full-width Latin, Greek
// and Cyrillic letters of code page 932. Two keys that Windows takes as one through other
// characters (the two codes of one NEC or IBM character, the small Roman numerals) hash
// apart, and are then kept apart as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bk::store {

// True when the keys (within-type or cross-type, see ListLine) name the same path.
bool list_keys_equal(std::string_view a, std::string_view b);

// A hash of `key` that is equal for keys that list_keys_equal takes as one.
std::uint32_t list_key_hash(std::string_view key);

// For unordered containers of keys: std::unordered_set<std::string_view, ListKeyHash,
// ListKeyEqual>.
struct ListKeyHash {
  std::size_t operator()(std::string_view key) const { return list_key_hash(key); }
};
struct ListKeyEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    return list_keys_equal(a, b);
  }
};

}  // namespace bk::store
