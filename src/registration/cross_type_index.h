// The registrations of a destination's other types, looked up by cross-type key (full
// folder, TAB, name) as the file system compares names: P:\c\X.txt and P:\C\x.txt are one.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "store/list_keys.h"
#include "store/list_line.h"

namespace bk::registration {

class CrossTypeIndex {
 public:
  // Indexes the well-formed lines of a known status of `text` (the other four types' lists
  // one after the other). The index points into `text`, which must outlive it unchanged.
  explicit CrossTypeIndex(std::string_view text);

  // The first line of the text, in text order, whose cross-type key names the same path as
  // `key` (store::list_keys_equal); false when there is none.
  bool find(std::string_view key, store::ListLine& line) const;

  std::size_t size() const { return first_line_.size(); }

 private:
  std::string_view text_;
  // key -> offset of its first line
  std::unordered_map<std::string_view, std::size_t, store::ListKeyHash, store::ListKeyEqual>
      first_line_;
};

}  // namespace bk::registration
