// Fuzz target: the list screen's display rows and search. Input: the first line is the search
// box's text, the rest a list text. The k-th file row shows the k-th well-formed line (its
// offset, index, name and size), which is how a deletion maps selected rows back to lines; a
// folder row opens each run of lines with one folder field and names its first line; damaged
// lines get no row; every row text is its whole text or cut on a character boundary. Each
// search step finds the next row whose text holds every term, passing over none, and walks
// through all such rows in order before it reports the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "list_screen/display_rows.h"
#include "list_screen/list_display_texts.h"
#include "list_screen/row_search.h"
#include "store/list_line.h"
#include "store/list_text.h"

namespace {

using namespace bk;
using fuzz::check;

constexpr std::size_t kRowNameMax = list_screen::kRowNameBufferSize - 1;

// The row text of `full`: all of it, or its longest prefix of whole characters that fits.
void check_row_text(const std::string& shown, const std::string& full) {
  check(shown.size() <= kRowNameMax && full.compare(0, shown.size(), shown) == 0);
  if (shown.size() < full.size()) {
    check(fuzz::boundaries(full)[shown.size()]);
    check(shown.size() + fuzz::char_at(full, shown.size()) > kRowNameMax);
  }
}

void check_rows(const store::ListText& list, const list_screen::DisplayRows& display) {
  std::size_t row = 0;
  int index = 0;
  int folders = 0;
  int files = 0;
  std::string_view previous_folder;
  bool first = true;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(list.bytes, pos, line)) {
    if (!line.well_formed) continue;
    if (first || line.folder() != previous_folder) {
      check(row < display.rows.size());
      const list_screen::DisplayRow& folder = display.rows[row++];
      check(folder.kind == list_screen::RowKind::kFolder && folder.size.empty());
      check(folder.line_offset == line.offset && folder.line_index == index);
      check_row_text(folder.name, std::string(line.folder()) + "\\");
      ++folders;
    }
    first = false;
    previous_folder = line.folder();
    check(row < display.rows.size());
    const list_screen::DisplayRow& file = display.rows[row++];
    check(file.kind == list_screen::RowKind::kFile);
    check(file.line_offset == line.offset && file.line_index == index);
    check(list.bytes.compare(file.line_offset, line.bytes.size(), line.bytes) == 0);
    if (!line.is_folder_only()) ++files;
    check_row_text(file.name, list_screen::kFileRowIndent + std::string(line.name()));
    check(file.size == list_screen::size_text(line.size()));
    ++index;
  }
  check(row == display.rows.size());
  check(display.line_count == index && display.folder_count == folders &&
        display.displayed_file_lines == files);
}

bool holds_all(std::string_view name, const std::vector<std::string_view>& terms) {
  for (const std::string_view term : terms) {
    if (name.find(term) == std::string_view::npos) return false;
  }
  return true;
}

void check_search(std::string_view box, const std::vector<list_screen::DisplayRow>& rows) {
  const std::string text = list_screen::search_text_of(box);
  check(text.size() <= list_screen::kSearchTextLimit && box.compare(0, text.size(), text) == 0);
  if (text.size() < box.size()) {
    check(fuzz::boundaries(box)[text.size()]);
    check(text.size() + fuzz::char_at(box, text.size()) > list_screen::kSearchTextLimit);
  }
  std::vector<std::string_view> terms;
  for (std::size_t start = 0;;) {
    const std::size_t space = text.find(' ', start);
    terms.push_back(std::string_view(text).substr(start, space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  check(list_screen::search_terms(text) == terms);

  list_screen::SearchState state;
  list_screen::reset_search(state);
  const int count = static_cast<int>(rows.size());
  int from = 0;
  for (int step = 0; step <= count + 1; ++step) {
    const list_screen::SearchStepResult result = list_screen::search_step(state, text, rows);
    if (text.empty()) {
      check(result.outcome == list_screen::SearchOutcome::kEmptyBox);
      return;
    }
    int expected = -1;
    for (int r = from; r < count && expected < 0; ++r) {
      if (holds_all(rows[static_cast<std::size_t>(r)].name, terms)) expected = r;
    }
    if (expected < 0) {
      check(result.outcome == list_screen::SearchOutcome::kReachedEnd && state.position == 0);
      return;
    }
    check(result.outcome == list_screen::SearchOutcome::kFound && result.row == expected);
    // The selection's click moves the next search past the row found.
    list_screen::take_list_click(state, result.row, count);
    from = result.row + 1;
  }
  check(false);  // more steps than rows without reaching the end
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view box = fuzz::take_line(input);
  const store::ListText list = store::make_list_text(std::string(input));
  const list_screen::DisplayRows display = list_screen::build_display_rows(list);
  check_rows(list, display);
  check_search(box, display.rows);
  return 0;
}
