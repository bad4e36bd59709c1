// Matching rows against search terms and stepping the search position.
#include "list_screen/row_search.h"

#include <algorithm>

#include "text/sjis.h"

namespace bk::list_screen {

std::string search_text_of(std::string_view box_text) {
  return std::string(box_text.substr(0, text::cut_length(box_text, kSearchTextLimit)));
}

std::vector<std::string_view> search_terms(std::string_view text) {
  std::vector<std::string_view> terms;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(' ', start);
    if (space == std::string_view::npos) {
      terms.push_back(text.substr(start));
      return terms;
    }
    terms.push_back(text.substr(start, space - start));
    start = space + 1;
  }
}

bool row_matches(std::string_view name, const std::vector<std::string_view>& terms) {
  return std::all_of(terms.begin(), terms.end(), [name](std::string_view term) {
    return name.find(term) != std::string_view::npos;
  });
}

int find_matching_row(const std::vector<DisplayRow>& rows, int from,
                      const std::vector<std::string_view>& terms) {
  for (int i = std::max(from, 0); i < static_cast<int>(rows.size()); ++i) {
    if (row_matches(rows[static_cast<std::size_t>(i)].name, terms)) return i;
  }
  return -1;
}

SearchStepResult search_step(SearchState& state, std::string_view text,
                             const std::vector<DisplayRow>& rows) {
  if (text.empty()) return {SearchOutcome::kEmptyBox, -1};
  if (text != state.previous_text) {
    state.previous_text = std::string(text);
    state.position = 0;
  }
  const int row = find_matching_row(rows, state.position, search_terms(text));
  if (row >= 0) {
    state.position = row;
    return {SearchOutcome::kFound, row};
  }
  state.position = 0;
  state.list_clicked = 0;
  return {SearchOutcome::kReachedEnd, -1};
}

void take_list_click(SearchState& state, int first_selected, int row_count) {
  state.list_clicked = 0;
  state.position = std::min(first_selected + 1, row_count);
}

void reset_search(SearchState& state) { state = SearchState{}; }

}  // namespace bk::list_screen
