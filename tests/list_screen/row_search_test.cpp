// The multi-term search over the display rows and its position across presses and clicks.
#include "list_screen/row_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/list_sort.h"

namespace {

using namespace bk::list_screen;

// Rows: 0 C:\Tax\, 1 tax_23.pdf, 2 tax.pdf, 3 tax 23 note.txt, 4 C:\Tax\表\, 5 x23 tax.doc
std::vector<DisplayRow> tax_rows() {
  bk::store::ListText list = bk::store::make_list_text(
      "2C:\\Tax\ttax_23.pdf\t10000000000001\n"
      "2C:\\Tax\ttax.pdf\t10000000000002\n"
      "2C:\\Tax\ttax 23 note.txt\t10000000000003\n"
      "2C:\\Tax\\表\tx23 tax.doc\t10000000000004\n");
  return build_display_rows(list).rows;
}

TEST(SearchTerms, SplitAtEverySpaceKeepingEmptyTerms) {
  using Terms = std::vector<std::string_view>;
  EXPECT_EQ(search_terms("tax"), Terms({"tax"}));
  EXPECT_EQ(search_terms("tax 23"), Terms({"tax", "23"}));
  EXPECT_EQ(search_terms("tax  23"), Terms({"tax", "", "23"}));
  EXPECT_EQ(search_terms(" tax "), Terms({"", "tax", ""}));
  // A full-width space is no separator.
  EXPECT_EQ(search_terms("税　金"), Terms({"税　金"}));
}

struct MatchCase {
  const char* name;
  const char* text;
  bool matches;
};

TEST(RowMatches, EveryTermMustOccurByteForByte) {
  const MatchCase cases[] = {
      {"　　tax_23.pdf", "tax 23", true},
      {"　　tax.pdf", "tax 23", false},
      {"　　tax_23.pdf", "23 tax", true},   // order of terms does not matter
      {"　　tax_23.pdf", "Tax", false},     // case-sensitive
      {"　　tax_23.pdf", "tax  23", true},  // the empty term is everywhere
      {"　　tax.pdf", " ", true},
      {"C:\\Tax\\", "\\", true},            // a folder row ends with a backslash
      {"　　表.txt", "\\", true},           // bytes, not characters: 表 ends in 0x5C
      {"　　a.txt", "\\", false},
      {"　　a.txt", "　", true},            // the indent of file rows is searched too
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.text);
    EXPECT_EQ(row_matches(c.name, search_terms(c.text)), c.matches);
  }
}

TEST(SearchStep, RepeatedPressesWalkThroughAllMatchesThenEndThenStartAgain) {
  const std::vector<DisplayRow> rows = tax_rows();
  SearchState state;
  std::vector<int> found;
  for (int press = 0; press < 5; ++press) {
    const SearchStepResult step = search_step(state, "tax 23", rows);
    if (step.outcome == SearchOutcome::kFound) {
      found.push_back(step.row);
      // The selection clicks the row: the next search starts after it.
      state.list_clicked = 1;
      take_list_click(state, step.row, static_cast<int>(rows.size()));
    } else {
      EXPECT_EQ(step.outcome, SearchOutcome::kReachedEnd);
      EXPECT_EQ(state.position, 0);
      found.push_back(-1);
    }
  }
  EXPECT_EQ(found, std::vector<int>({1, 3, 5, -1, 1}));
}

TEST(SearchStep, BackslashFindsEveryFolderRowAndTrailByteRows) {
  const std::vector<DisplayRow> rows = tax_rows();
  SearchState state;
  std::vector<int> found;
  for (SearchStepResult step = search_step(state, "\\", rows);
       step.outcome == SearchOutcome::kFound; step = search_step(state, "\\", rows)) {
    found.push_back(step.row);
    take_list_click(state, step.row, static_cast<int>(rows.size()));
  }
  EXPECT_EQ(found, std::vector<int>({0, 4}));
}

TEST(SearchStep, WithoutTheClickTheSameRowIsFoundAgain) {
  const std::vector<DisplayRow> rows = tax_rows();
  SearchState state;
  EXPECT_EQ(search_step(state, "note", rows).row, 3);
  EXPECT_EQ(state.position, 3);
  EXPECT_EQ(search_step(state, "note", rows).row, 3);
}

TEST(SearchStep, AClickedRowMovesTheStartToTheRowAfterIt) {
  const std::vector<DisplayRow> rows = tax_rows();
  SearchState state;
  ASSERT_EQ(search_step(state, "tax", rows).row, 1);  // "C:\Tax\" has no lower-case tax
  take_list_click(state, 3, static_cast<int>(rows.size()));
  EXPECT_EQ(search_step(state, "tax", rows).row, 5);
  // A click on the last row: nothing follows it.
  take_list_click(state, 5, static_cast<int>(rows.size()));
  EXPECT_EQ(state.position, 6);
  EXPECT_EQ(search_step(state, "tax", rows).outcome, SearchOutcome::kReachedEnd);
  // A click that left nothing selected starts at the top.
  take_list_click(state, -1, static_cast<int>(rows.size()));
  EXPECT_EQ(state.position, 0);
}

TEST(SearchStep, ANewTextRestartsAtTheFirstRowEvenAfterAClick) {
  const std::vector<DisplayRow> rows = tax_rows();
  SearchState state;
  ASSERT_EQ(search_step(state, "tax", rows).row, 1);
  take_list_click(state, 4, static_cast<int>(rows.size()));
  EXPECT_EQ(search_step(state, "pdf", rows).row, 1);
  EXPECT_EQ(state.previous_text, "pdf");
}

TEST(SearchStep, EmptyBoxChangesNothingAndTheEndForgetsTheClick) {
  const std::vector<DisplayRow> rows = tax_rows();
  SearchState state;
  state.previous_text = "tax";
  state.position = 2;
  EXPECT_EQ(search_step(state, "", rows).outcome, SearchOutcome::kEmptyBox);
  EXPECT_EQ(state.previous_text, "tax");
  EXPECT_EQ(state.position, 2);

  state.list_clicked = 1;
  EXPECT_EQ(search_step(state, "nothing like it", rows).outcome, SearchOutcome::kReachedEnd);
  EXPECT_EQ(state.position, 0);
  EXPECT_EQ(state.list_clicked, 0);
}

TEST(SearchStep, APositionPastTheRowsOfANewlyShownListEndsWithoutHarm) {
  SearchState state;
  state.previous_text = "a";
  state.position = 40;  // from a longer list shown before
  const std::vector<DisplayRow> rows = tax_rows();
  EXPECT_EQ(search_step(state, "a", rows).outcome, SearchOutcome::kReachedEnd);
  EXPECT_EQ(search_step(state, "a", rows).row, 0);
  EXPECT_EQ(search_step(state, "a", {}).outcome, SearchOutcome::kReachedEnd);
}

TEST(SearchText, AtMost259BytesOfWholeCharacters) {
  EXPECT_EQ(search_text_of("tax 23"), "tax 23");
  const std::string plain(300, 'a');
  EXPECT_EQ(search_text_of(plain), std::string(259, 'a'));
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "表";  // the 130th character would straddle byte 259
  EXPECT_EQ(search_text_of(wide).size(), 258u);
  EXPECT_EQ(search_text_of(wide).substr(256), "表");
}

TEST(ResetSearch, ScreenEntryForgetsTextPositionAndClick) {
  SearchState state{"tax", 4, 1};
  reset_search(state);
  EXPECT_EQ(state.previous_text, "");
  EXPECT_EQ(state.position, 0);
  EXPECT_EQ(state.list_clicked, 0);
}

}  // namespace
