// The search of the list screen: terms separated by half-width spaces, all of which must
// occur in a row's name text; each step finds the next such row after the last one found
// or clicked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "list_screen/display_rows.h"

namespace bk::list_screen {

// The search box holds at most this many bytes of text.
inline constexpr std::size_t kSearchTextLimit = 259;

struct SearchState {
  std::string previous_text;  // the text of the last search
  int position = 0;           // the row the next search starts at
  int list_clicked = 0;       // a notification came from the list while the button was down
};

// The search box's text as the search reads it: at most kSearchTextLimit bytes, whole
// characters.
std::string search_text_of(std::string_view box_text);

// The terms of `text`, split at every byte 0x20: n spaces give n + 1 terms, some empty.
std::vector<std::string_view> search_terms(std::string_view text);

// True when every term occurs in `name` byte for byte (an empty term occurs everywhere).
bool row_matches(std::string_view name, const std::vector<std::string_view>& terms);

// The first row from `from` on whose name text matches, or -1.
int find_matching_row(const std::vector<DisplayRow>& rows, int from,
                      const std::vector<std::string_view>& terms);

enum class SearchOutcome {
  kEmptyBox,    // nothing to search for: tell the user to type into the box
  kFound,       // `row` matches: select it
  kReachedEnd,  // no row further on matches: the next search starts at the top
};

struct SearchStepResult {
  SearchOutcome outcome = SearchOutcome::kEmptyBox;
  int row = -1;
};

// One press of the search button with `text` in the box. A text other than the previous one
// starts at the first row. A found row becomes the search position (the click that selects
// it moves the position past it); reaching the end puts the position back to 0 and forgets
// the list click.
SearchStepResult search_step(SearchState& state, std::string_view text,
                             const std::vector<DisplayRow>& rows);

// A click in the list: the next search starts after the first selected row (-1: none), at
// most at `row_count`. Clears the list-clicked state.
void take_list_click(SearchState& state, int first_selected, int row_count);

// The search as the list screen starts it: no previous text, position 0, no click.
void reset_search(SearchState& state);

}  // namespace bk::list_screen
