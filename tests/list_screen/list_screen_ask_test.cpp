// The list screen's messages: while one is open a drop is refused and the delete and search
// requests made meanwhile are undone; the requests from before it stay.
#include <gtest/gtest.h>

#include "list_screen/list_screen_ask.h"
#include "registration/registration_rig.h"

namespace bkreg {
namespace {

using bk::registration::DropOutcome;

TEST(ListScreenAsk, ADropOrARequestDuringAMessageIsRefusedAndTheStepGoesOnWithItsList) {
  RegistrationRig rig;
  rig.make_file(rig.src("a.txt"), "12");
  rig.write_list('1', file_line("P:\\F", "one.txt", '1', 1));
  rig.state.list_screen.work.current_type = '3';
  DropOutcome during = DropOutcome::kMergePending;
  int answers = 0;
  const bk::dialog::Ask ask = bk::list_screen::list_screen_ask(
      rig.state.list_screen, [&](std::string_view, int) {
        ++answers;
        EXPECT_EQ(rig.state.list_screen.work.open_messages, 1);
        // What the dialog's loop may dispatch while it waits.
        during = rig.drop('1', {rig.src("a.txt")});
        rig.state.list_screen.work.delete_request = 1;
        rig.state.list_screen.search_request = 1;
        return 7777777;
      });
  EXPECT_EQ(ask("message", 0), 7777777);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(during, DropOutcome::kIgnored);
  EXPECT_EQ(rig.state.list_screen.work.current_type, '3');
  EXPECT_EQ(rig.state.list_screen.work.registration, bk::registration::RegistrationState::kIdle);
  EXPECT_FALSE(bktest::exists(bk::store::kDropLinesFile));
  EXPECT_EQ(rig.state.list_screen.work.delete_request, 0);
  EXPECT_EQ(rig.state.list_screen.search_request, 0);
  EXPECT_EQ(rig.state.list_screen.work.open_messages, 0);

  // A request made before the message is kept; once it is closed drops are taken again.
  rig.state.list_screen.work.delete_request = 1;
  ask("message", 0);
  EXPECT_EQ(rig.state.list_screen.work.delete_request, 1);
  EXPECT_EQ(rig.drop('1', {rig.src("a.txt")}), DropOutcome::kMergePending);
}

}  // namespace
}  // namespace bkreg
