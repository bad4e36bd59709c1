// The main loop's portable steps: dispatch priorities, the prepare step over real list files,
// the free-space text, shown texts cut on character boundaries, and window tracking.
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "store/list_files.h"
#include "support/program_folder.h"

namespace bk::shell {
namespace {

// Runs the main loop's steps as plain calls on a ShellState, with no window open. A test fills the
// state by hand, calls a step such as dispatch, prepare_step or load_table_file, and reads the
// outcome from the same state, because that struct is how the steps pass results on. The tests of
// list files and of the destination table create a program folder first, since those steps read
// real files. The text helpers need no state: they take values and return strings.
struct DispatchCase {
  const char* name;
  Screen screen;
  int list_request, backup_request, font_request;
  DispatchResult result;
  Screen entered;
  int command;
  int font_unit;
};

TEST(Dispatch, LaterFlagsWinAndTheHomeScreenEndsTheProgram) {
  // A font request is 100 plus the unit, so 112 gives unit 12 and 104 gives unit 4. The expected
  // command is 0 when the program ends, -1 on entering the home or list screen, and the backup
  // request's own number on entering the run screen.
  const DispatchCase cases[] = {
      {"start", Screen::kNone, 0, 0, 0, DispatchResult::kEnterScreen, Screen::kHome, -1, 7},
      {"home closed", Screen::kHome, 0, 0, 0, DispatchResult::kEndProgram, Screen::kHome, 0, 7},
      {"list request", Screen::kHome, 1, 0, 0, DispatchResult::kEnterScreen, Screen::kList, -1, 7},
      {"backup 1", Screen::kHome, 0, 1, 0, DispatchResult::kEnterScreen, Screen::kRun, 1, 7},
      {"backup 2", Screen::kHome, 0, 2, 0, DispatchResult::kEnterScreen, Screen::kRun, 2, 7},
      {"backup beats list", Screen::kHome, 1, 2, 0, DispatchResult::kEnterScreen, Screen::kRun, 2,
       7},
      // A font change rebuilds the home screen at once with the new unit.
      {"font 12", Screen::kHome, 0, 0, 112, DispatchResult::kEnterScreen, Screen::kHome, -1, 12},
      {"font beats backup and list", Screen::kHome, 1, 1, 104, DispatchResult::kEnterScreen,
       Screen::kHome, -1, 4},
      {"list screen closed", Screen::kNone, 0, 0, 0, DispatchResult::kEnterScreen, Screen::kHome,
       -1, 7},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case keeps one case's flags out of the next. Its font unit starts at 7,
    // which is why the cases without a font request expect 7.
    ShellState state;
    state.screen = c.screen;
    // Each path through dispatch has to overwrite this value; one that left the command alone
    // would show 7777777 below.
    state.command = 7777777;  // a dialog's answer left behind
    state.list_request = c.list_request;
    state.backup_request = c.backup_request;
    state.font_request = c.font_request;
    EXPECT_EQ(dispatch(state), c.result);
    EXPECT_EQ(state.screen, c.entered);
    EXPECT_EQ(state.command, c.command);
    // The unit is held in three places that have to agree, since screens read their own copy:
    // after request 112 they are 12, 24 and 12.
    EXPECT_EQ(state.list_screen.font_unit, c.font_unit);
    EXPECT_EQ(state.list_screen.two_u, 2 * c.font_unit);
    EXPECT_EQ(state.layout.font_unit, c.font_unit);
    // Requests that lost are dropped as well. In "backup beats list" the list request is cleared,
    // not kept for the next round.
    EXPECT_EQ(state.list_request, 0);
    EXPECT_EQ(state.backup_request, 0);
    EXPECT_EQ(state.font_request, 0);
  }
}

class PrepareStep : public ::testing::Test {
 protected:
  // Writes the list file of destination E:\鏡 for one type digit, so the tests must make that
  // destination current to find it. A failed ASSERT_TRUE leaves only this helper; the calling test
  // goes on.
  void write_list(char type, const std::string& bytes) {
    platform::ErrorCode error = 0;
    ASSERT_TRUE(platform::write_file(store::list_file_name('E', "鏡", type), bytes, error));
  }
  bktest::ProgramFolder folder;
  ShellState state;
};

TEST_F(PrepareStep, StartsAtTheLastDisplayedTypeAndTakesTheFirstListThatExists) {
  write_list('1', "2C:\\A\ta.txt\t10000000000010\n");
  write_list('4', "2C:\\B\tb.txt\t40000000000020\n2C:\\B\tc.txt\t40000000000030\n");
  state.list_screen.work.current = engine::destination_from_entry("E:\\鏡");
  // The search starts at type 3, finds no file and goes on to 4. Type 1 has a list too but lies
  // before the start, so it is not taken.
  state.list_screen.last_displayed_type = '3';
  prepare_step(state);
  EXPECT_EQ(state.list_screen.work.current_type, '4');
  EXPECT_EQ(state.list_screen.work.list.bytes,
            "2C:\\B\tb.txt\t40000000000020\n2C:\\B\tc.txt\t40000000000030\n");
  EXPECT_EQ(state.list_screen.work.list.line_count, 2);

  // The value 0, not the digit '0', stands for no type displayed yet, and the search then starts
  // at type 1. The same state is used again, so the two lines loaded before must be replaced, not
  // added to.
  state.list_screen.last_displayed_type = 0;
  prepare_step(state);
  EXPECT_EQ(state.list_screen.work.current_type, '1');
  EXPECT_EQ(state.list_screen.work.list.line_count, 1);
}

TEST_F(PrepareStep, AnEmptyFileOpensButAnUnreadableOneIsPassedOver) {
  write_list('1', "");
  write_list('3', "2C:\\C\tc.txt\t30000000000010\n");
  platform::ErrorCode error = 0;
  // A folder under the list file's name gives a path that exists but cannot be read as a file.
  ASSERT_TRUE(platform::create_folder_path(store::list_file_name('E', "鏡", '2'), error));
  state.list_screen.work.current = engine::destination_from_entry("E:\\鏡");
  // The empty type 1 file counts as found. The search stops there with an empty text, although
  // type 3 has a line to show.
  state.list_screen.last_displayed_type = '1';
  prepare_step(state);
  EXPECT_EQ(state.list_screen.work.current_type, '1');
  EXPECT_TRUE(state.list_screen.work.list.empty());

  state.list_screen.last_displayed_type = '2';
  prepare_step(state);
  EXPECT_EQ(state.list_screen.work.current_type, '3');
  EXPECT_EQ(state.list_screen.work.list.line_count, 1);
}

TEST_F(PrepareStep, NoDestinationOrNoListGivesAnEmptyText) {
  write_list('2', "2C:\\A\ta.txt\t20000000000010\n");
  // An old text and type are put in first, so that an empty result can only come from prepare_step
  // clearing them.
  state.list_screen.work.list = store::make_list_text("2C:\\Z\tz.txt\t10000000000001\n");
  state.list_screen.work.current_type = '5';
  prepare_step(state);  // no current destination
  EXPECT_TRUE(state.list_screen.work.list.empty());
  EXPECT_EQ(state.list_screen.work.list.line_count, 0);

  state.list_screen.work.current = engine::destination_from_entry("E:\\鏡");
  state.list_screen.last_displayed_type = '3';  // only type 2 exists, before it
  prepare_step(state);
  EXPECT_TRUE(state.list_screen.work.list.empty());
  // The search does not wrap round to type 2. When nothing is found the text is emptied but the
  // type keeps its old value.
  EXPECT_EQ(state.list_screen.work.current_type, '5');
}

TEST(FreeSpaceText, BytesBelow1024ThenTwoDecimalsOfTheUnit) {
  // The unit is chosen from the whole byte count before rounding. 1048575 is one byte short of a
  // megabyte, so it stays in KB and prints as 1024.00, while 1536 / 1024 prints as 1.50. Zero has
  // no unit at all.
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1, "1 B"},
      {1023, "1023 B"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1024.00 KB"},  // 1023.999 rounds up when printed
      {1048576, "1.00 MB"},
      {std::uint64_t{3} << 30, "3.00 GB"},
      {std::uint64_t{5} << 40, "5.00 TB"},
      {std::uint64_t{2048} << 40, "2048.00 TB"},  // no unit beyond TB
  };
  for (const auto& c : cases) {
    EXPECT_EQ(free_space_text(c.bytes), c.text) << c.bytes;
  }
}

TEST(ShownTexts, CutToTheirBufferOnACharacterBoundary) {
  // The second argument is the size of the buffer with its NUL, so 4 leaves room for 3 bytes.
  EXPECT_EQ(cut_to_buffer("abc", 4), "abc");
  EXPECT_EQ(cut_to_buffer("abcd", 4), "abc");
  // 表 is 95 5C: a cut after its lead byte would leave half a character.
  EXPECT_EQ(cut_to_buffer("ab表", 4), "ab");
  // One byte and one double-byte character make exactly 3 bytes, so nothing is cut.
  EXPECT_EQ(cut_to_buffer("a表", 4), "a表");

  // The list window's title: 15 + 3 + 2 + folder + 3 + label bytes, in 780 with its NUL.
  engine::Destination destination = engine::destination_from_entry("E:\\" + std::string(250, 'F'));
  const std::string label(600, 'L');
  // The label's one-byte letters can be cut anywhere, so the title fills all 779 bytes and loses
  // its closing bracket.
  const std::string title = list_window_title(destination, label);
  EXPECT_EQ(title.size(), 779u);
  EXPECT_EQ(title.substr(0, 18), "バックアップ先 E:\\");

  // With a folder of 251 bytes the label's characters start at byte 272, so byte 778 (the
  // last that fits) is the lead byte of 表.
  std::string japanese;
  for (int i = 0; i < 400; ++i) japanese += "表";
  // 779 - 272 leaves 507 bytes for the label, which is 253 whole characters and one odd byte. The
  // odd byte is given up: 272 + 506 = 778.
  const std::string cut = list_window_title(
      engine::destination_from_entry("E:\\" + std::string(251, 'F')), japanese);
  EXPECT_EQ(cut.size(), 778u) << "the 779th byte would be the lead byte of 表";
  EXPECT_EQ(cut.substr(cut.size() - 2), "表");

  EXPECT_EQ(list_window_title(engine::destination_from_entry("P:\\鏡"), "BKP"),
            "バックアップ先 P:\\鏡 【BKP】");
}

TEST(WindowTracking, PositionsAreNeverNegativeAndEachScreenKeepsItsValues) {
  ShellState state;
  // Tracking and keeping are two steps: track_move and track_size note the open window's values,
  // and the keep functions copy them to the fields of one screen. Here -30 is noted as 0.
  track_move(state, -30, 50);
  track_size(state, 448, 405);
  keep_home_placement(state);
  EXPECT_EQ(state.layout.home_left, 0);
  EXPECT_EQ(state.layout.home_top, 50);
  EXPECT_EQ(state.layout.list_left, store::kNotSet);

  track_move(state, 120, -1);
  track_size(state, 600, 432);
  keep_list_placement(state);
  EXPECT_EQ(state.layout.list_left, 120);
  EXPECT_EQ(state.layout.list_top, 0);
  EXPECT_EQ(state.layout.list_width, 600);
  EXPECT_EQ(state.layout.list_height, 432);
  EXPECT_EQ(state.layout.home_left, 0) << "the home values stay";
  EXPECT_EQ(state.layout.progress_left, store::kNotSet);
}

TEST(DestinationTableOfTheState, TheCurrentDestinationIsWrittenAsLineOne) {
  ShellState state;
  store::DestinationTable table;
  table.current = "E:\\鏡";
  table.destinations = {"E:\\鏡", "F:\\写"};
  load_table(state, table);
  EXPECT_EQ(state.list_screen.work.current.drive, 'E');
  EXPECT_EQ(state.list_screen.work.current.folder, "鏡");
  // Changing only the working destination is enough: table_to_write takes line one from it, not
  // from the text that was loaded.
  state.list_screen.work.current = engine::destination_from_entry("F:\\写");
  EXPECT_EQ(table_to_write(state).current, "F:\\写");
  // Clearing a usable destination writes an empty line one; the loaded "E:\\鏡" does not come back.
  // The registered destinations are untouched.
  state.list_screen.work.current = engine::Destination{};
  EXPECT_EQ(table_to_write(state).current, "");
  EXPECT_EQ(table_to_write(state).destinations.size(), 2u);
}

TEST(TableAtStartUp, AnUnreadableFileIsNeverWrittenOver) {
  bktest::ProgramFolder folder;
  ShellState state;
  // Missing: the initial table, written at the end of the home screen as usual.
  platform::ErrorCode error = 0;
  // A missing file counts as success, with the .eml option at 1 and nothing registered.
  EXPECT_TRUE(load_table_file(state, error));
  EXPECT_TRUE(state.table_writable);
  EXPECT_TRUE(state.table.destinations.empty());
  EXPECT_EQ(state.table.eml_option, 1);

  // Line one is the current destination. Then come the destinations, the power-off entries and the
  // links, each group closed by "*", and last the .eml option. That makes two destinations, one
  // power-off entry, no links and option 0.
  ASSERT_TRUE(platform::write_file(store::kDestinationTableFile,
                                   "E:\\鏡\nE:\\鏡\nF:\\写\n*\nE:\\鏡\n*\n*\n0\n", error));
  EXPECT_TRUE(load_table_file(state, error));
  EXPECT_TRUE(state.table_writable);
  EXPECT_EQ(state.list_screen.work.current.drive, 'E');
  EXPECT_EQ(state.table.destinations.size(), 2u);
  EXPECT_EQ(state.table.power_off.size(), 1u);
  EXPECT_EQ(state.table.eml_option, 0);

  // A folder in the file's place exists but cannot be read as a file.
  const std::string unreadable = "BkList\\Unreadable.txt";
  ASSERT_TRUE(platform::create_folder_path(unreadable, error));
  EXPECT_FALSE(load_table_file(state, error, unreadable));
  EXPECT_FALSE(state.table_writable);
  EXPECT_NE(error, 0);
  // The same state still held the table loaded above. A failed load has to empty it, or old
  // entries would be shown for a file that was not read.
  EXPECT_EQ(state.list_screen.work.current.drive, 0);
  EXPECT_TRUE(state.table.destinations.empty());

  // The message names the file and the system's reason on a line of its own.
  const std::string message = table_unreadable_message(5, "BkList\\ToDrive.txt");
  const std::string head = "「BkList\\ToDrive.txt」を読み込めませんでした\n";
  const std::string tail =
      "\nバックアップ先の登録は表示されず、このファイルは書き換えません\n"
      "ファイルを確認してから起動し直してください";
  // The lengths below are unsigned subtractions; a message shorter than head and tail would wrap
  // them round, so the test stops here.
  ASSERT_GT(message.size(), head.size() + tail.size());
  EXPECT_EQ(message.substr(0, head.size()), head);
  EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
  // The middle part is the system's own text and depends on its language, so only its form is
  // checked.
  const std::string reason = message.substr(head.size(), message.size() - head.size() - tail.size());
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line, its line end cut";
}

}  // namespace
}  // namespace bk::shell
