// The labels of the five registration types, shown in the list header, reports and messages.
#pragma once

#include <string_view>

namespace bk::store {

inline constexpr char kFirstTypeDigit = '1';
inline constexpr char kLastTypeDigit = '5';
inline constexpr int kTypeCount = 5;

// Indexed by type digit minus '1'; each entry fits the 20 bytes the labels have always had.
inline constexpr char kTypeLabels[kTypeCount][20] = {
    "ファイル", "ミラー(除外)", "ミラー(全て)", "差分(除外)", "差分(全て)",
};

inline constexpr bool is_type_digit(char type) {
  return type >= kFirstTypeDigit && type <= kLastTypeDigit;
}

// The label of `type`; empty for a byte that is not a type digit.
inline std::string_view type_label(char type) {
  return is_type_digit(type) ? std::string_view(kTypeLabels[type - kFirstTypeDigit])
                             : std::string_view();
}

}  // namespace bk::store
