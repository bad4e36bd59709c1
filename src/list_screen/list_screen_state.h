// The list screen's state: the rows it shows, its zones, its search and its requests, and as
// a member the state of the registration it starts. The program's state holds it as a member.
#pragma once

#include <string>

#include "list_screen/list_display.h"
#include "list_screen/list_pointer.h"
#include "list_screen/row_search.h"
#include "registration/registration_state.h"
#include "store/layout_settings.h"

namespace bk::list_screen {

struct ListScreenState {
  // The drop, scan and merge the list screen starts, with the current destination, its type
  // and the list text they share: a registration step is given only this part.
  registration::RegistrationWork work;

  // Scale of every screen.
  int font_unit = store::kDefaultFontUnit;
  int two_u = 2 * store::kDefaultFontUnit;
  int click_flag = 0;  // a left-button press in the main window

  char last_displayed_type = 0;  // '1'..'5', 0 when the list was empty
  int search_request = 0;
  char hovered_type = 0;        // '1'..'5' while the pointer is over a type zone
  int delete_zone_hover = 0;    // the pointer is over the delete zone
  std::string free_space_text;  // free bytes of the current destination's drive, as shown
  ListDisplay display;          // rows, header, counts and type presence shown
  SearchState search;           // search position, previous text, list click
  PointerTracker pointer;       // the pointer over the zone band between passes
  ColumnSizer column;           // the name column's width; kept for the whole run
};

}  // namespace bk::list_screen
