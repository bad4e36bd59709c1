// A hash table keyed by the cross-type key with the key's CRC-32 as its hash: equal CRCs
// are compared byte for byte, and of equal keys the first line in text order is kept.
#include "registration/cross_type_index.h"

#include "store/crc32.h"

namespace bk::registration {

std::size_t CrossTypeIndex::KeyCrc::operator()(std::string_view key) const {
  return store::crc32(key);
}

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
