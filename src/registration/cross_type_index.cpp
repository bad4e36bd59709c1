// A hash table keyed by the cross-type key, hashed with letter case folded and compared as
// names; of equal keys the first line in text order is kept.
#include "registration/cross_type_index.h"

namespace bk::registration {

namespace {

// A line of an unknown status is damaged: the runs do not copy it, so it must not keep a
// new registration of the same file out of this type either.
bool holds_a_registration(const store::ListLine& line) {
  return line.well_formed && store::is_known_status(line.status());
}

}  // namespace

CrossTypeIndex::CrossTypeIndex(std::string_view text) : text_(text) {
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(text_, pos, line)) {
    if (holds_a_registration(line)) first_line_.emplace(line.cross_type_key(), line.offset);
  }
}

bool CrossTypeIndex::find(std::string_view key, store::ListLine& line) const {
  const auto found = first_line_.find(key);
  if (found == first_line_.end()) return false;
  std::size_t pos = found->second;
  return store::next_list_line(text_, pos, line);
}

}  // namespace bk::registration
