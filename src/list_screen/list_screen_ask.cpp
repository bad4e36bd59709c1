// Counting the open messages of the list screen and undoing the requests made during one.
#include "list_screen/list_screen_ask.h"

#include <utility>

namespace bk::list_screen {

dialog::Ask list_screen_ask(ListScreenState& screen, dialog::Ask ask) {
  return [&screen, ask = std::move(ask)](std::string_view text, int mode) {
    if (!ask) return 0;
    const int delete_request = screen.work.delete_request;
    const int search_request = screen.search_request;
    ++screen.work.open_messages;
    const int answer = ask(text, mode);
    --screen.work.open_messages;
    screen.work.delete_request = delete_request;
    screen.search_request = search_request;
    return answer;
  };
}

}  // namespace bk::list_screen
