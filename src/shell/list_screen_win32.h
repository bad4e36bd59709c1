// The list screen's controls, their layout and the painting of the zone band and help marks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "shell/shell_state.h"

namespace bk::shell {

// Creates the owner-data report list view (id 100) with its two columns.
HWND create_list_view(HWND window, HFONT font, int font_unit);

// Creates the search button (id 7) and the search box (id 112).
void create_search_button(HWND window, HFONT font, int font_unit);
HWND create_search_box(HWND window, HFONT font);

// Moves the search box and the list view for a client area of `width` x `height`.
void lay_out_list_screen(HWND search_box, HWND list_view, int font_unit, int width, int height);

// Shows `display` in the list view: its row count and the header of the name column.
void show_list_display(HWND list_view, const registration::ListDisplay& display);

// The first selected row of the list view, or -1.
int first_selected_row(HWND list_view);

// The rows selected in the list view, in order.
std::vector<int> selected_rows(HWND list_view);

// The search box's text (at most 259 bytes).
std::string search_box_text(HWND search_box);

// Makes `row` the one selected and focused row, as a click on it would, and scrolls it to
// the middle of the view of a main window `window_height` high (scrolled twice, as the
// first scroll may stop at the list's end). The list is then marked as clicked, so the next
// search starts after the row. No input is synthesised: nothing can land elsewhere.
void select_row(HWND list_view, int row, int font_unit, int window_height,
                registration::SearchState& search);

// Paints the status line, the zone band (hovered zone red, a type with a list pale yellow)
// and the help marks; sets the hovered type, the current type and the delete-zone hover from
// the pointer, keeping the current type while a registration runs.
void paint_list_screen(HWND window, HDC dc, HFONT font, ShellState& state);

}  // namespace bk::shell
