// Looking up and removing whole entries of the destination table's lists (byte for byte).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace bk::shell {

inline bool contains(const std::vector<std::string>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// Removes the first entry equal to `text`; the entries after it move up by one.
inline void remove_entry(std::vector<std::string>& list, std::string_view text) {
  const auto found = std::find(list.begin(), list.end(), text);
  if (found != list.end()) list.erase(found);
}

}  // namespace bk::shell
