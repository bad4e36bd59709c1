// The registrations of a destination's other types, looked up by cross-type key (full
// folder, TAB, name) through its CRC-32.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "store/list_line.h"

namespace bk::registration {

class CrossTypeIndex {
 public:
  // Indexes the well-formed lines of `text` (the other four types' lists one after the
  // other). The index points into `text`, which must outlive it unchanged.
  explicit CrossTypeIndex(std::string_view text);

  // The first line of the text, in text order, whose cross-type key equals `key`; false
  // when there is none.
  bool find(std::string_view key, store::ListLine& line) const;

  std::size_t size() const { return first_line_.size(); }

 private:
  struct KeyCrc {
    std::size_t operator()(std::string_view key) const;
  };
  std::string_view text_;
  std::unordered_map<std::string_view, std::size_t, KeyCrc> first_line_;  // key -> offset
};

}  // namespace bk::registration
