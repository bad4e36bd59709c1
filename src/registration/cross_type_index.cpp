// A hash table keyed by the cross-type key, hashed with letter case folded and compared as
// names; of equal keys the first line in text order is kept.
#include "registration/cross_type_index.h"

namespace bk::registration {

CrossTypeIndex::CrossTypeIndex(std::string_view text) : text_(text) {
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(text_, pos, line)) {
    if (line.well_formed) first_line_.emplace(line.cross_type_key(), line.offset);
  }
}

bool CrossTypeIndex::find(std::string_view key, store::ListLine& line) const {
  const auto found = first_line_.find(key);
  if (found == first_line_.end()) return false;
  std::size_t pos = found->second;
  return store::next_list_line(text_, pos, line);
}

}  // namespace bk::registration
