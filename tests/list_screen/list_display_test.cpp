// Loading a list for display from real list files, with the fallback to the first type that
// has a list, and the destination's counts, presence and total.
#include "list_screen/list_display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "store/list_files.h"
#include "store/list_test_folder.h"
#include "support/fixture_files.h"

namespace {

using namespace bk::list_screen;
using bk::engine::Destination;
using bk::store::ListText;

using ListDisplayFiles = bk::store::testing::ListTestFolder;

const Destination kMirror{'E', "鏡"};

// Writes the bytes as kMirror's list of that type. A failed write marks the test failed but ends
// only this helper.
void write_list(char type, const std::string& bytes) {
  ASSERT_TRUE(bktest::write_file(bk::store::list_file_name('E', "鏡", type), bytes));
}

// Types 2 and 4 have lists; the other three do not.
void write_types_two_and_four() {
  // Folder B is written before A, so a loaded list in A, B order shows that the sort ran.
  write_list('2',
             "2C:\\B\tb.txt\t20000000002048\n"
             "2C:\\A\ta.txt\t20000000000100\n"
             "2C:\\A\\空\t\b\b\b\t20000000000000\n");
  write_list('4', "2D:\\X\tx.txt\t40000000000003\n");
}

// One load request and its outcome. drop_starting turns the fallback off: a missing type then
// gives type 0 and an empty list.
struct FallbackCase {
  const char* what;
  char requested;
  bool drop_starting;
  char loaded;          // the type whose list is shown, 0 for none
  int line_count;
};

TEST_F(ListDisplayFiles, MissingTypeFallsBackToTheFirstTypeThatHasAList) {
  write_types_two_and_four();
  // The fallback looks from type 1 up, not onward from the requested type, so a missing 3 gives 2
  // although 4 also has a list.
  const FallbackCase cases[] = {
      {"type with a list", '4', false, '4', 1},
      {"type with a list, drop starting", '2', true, '2', 3},
      {"missing type", '3', false, '2', 3},
      {"missing type before the first list", '1', false, '2', 3},
      {"missing type while a drop starts", '3', true, 0, 0},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The list starts with one stale line, so a count of 0 or 3 shows that the load replaced it,
    // even where it found nothing.
    ListText list = bk::store::make_list_text("2C:\\old\told\t10000000000001\n");
    EXPECT_EQ(load_for_display(list, kMirror, c.requested, c.drop_starting).type, c.loaded);
    EXPECT_EQ(list.line_count, c.line_count);
    if (c.loaded == 0) {
      EXPECT_TRUE(list.empty());
    }
  }
}

// Type 1's file is there but empty and type 3's cannot be read (a folder has its name): both
// are shown as their own empty lists; only a missing file falls back to another type.
TEST_F(ListDisplayFiles, AnExistingEmptyOrUnreadableFileIsShownAsItsOwnList) {
  write_types_two_and_four();
  write_list('1', "");
  const std::string unreadable = bk::store::list_file_name('E', "鏡", '3');
  bk::platform::ErrorCode error = 0;
  // A folder under the list file's name makes the path exist while reading it as a file fails.
  ASSERT_TRUE(bk::platform::create_folder_path(unreadable, error));
  // The fallback asks whether a file exists, not whether it has lines, so a missing 5 stops at the
  // empty type 1 list and does not go on to 2. drop_starting matters only for a missing file: the
  // unreadable type 3 keeps its type and its error either way.
  struct Case {
    const char* what;
    char requested;
    bool drop_starting;
    char type;
    int line_count;
    bool unread;
  } cases[] = {
      {"empty file", '1', false, '1', 0, false},
      {"unreadable file", '3', false, '3', 0, true},
      {"unreadable file, drop starting", '3', true, '3', 0, true},
      {"missing type: the first file that exists, though empty", '5', false, '1', 0, false},
      {"missing type while a drop starts", '5', true, 0, 0, false},
      {"a readable list", '2', false, '2', 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListText list = bk::store::make_list_text("2C:\\old\told\t10000000000001\n");
    const DisplayLoad load = load_for_display(list, kMirror, c.requested, c.drop_starting);
    EXPECT_EQ(load.type, c.type);
    EXPECT_EQ(list.line_count, c.line_count);
    if (c.line_count == 0) {
      EXPECT_TRUE(list.empty());
    }
    // The path and the error code are set together; an empty file or a missing one leaves them
    // empty and 0.
    EXPECT_EQ(load.unreadable_file, c.unread ? unreadable : std::string());
    EXPECT_EQ(load.error != 0, c.unread);
  }
}

TEST_F(ListDisplayFiles, LoadedListIsFolderSortedWithItsGroupsCounted) {
  write_types_two_and_four();
  ListText list;
  ASSERT_EQ(load_for_display(list, kMirror, '2', false).type, '2');
  EXPECT_EQ(list.bytes,
            "2C:\\A\ta.txt\t20000000000100\n"
            "2C:\\A\\空\t\b\b\b\t20000000000000\n"
            "2C:\\B\tb.txt\t20000000002048\n");
  // C:\A\空 is a group of its own though its single line names no file.
  EXPECT_EQ(list.folder_count, 3);
}

TEST_F(ListDisplayFiles, NoListAtAllGivesAnEmptyDisplay) {
  ListText list = bk::store::make_list_text("2C:\\old\told\t10000000000001\n");
  EXPECT_EQ(load_for_display(list, kMirror, '1', false).type, 0);
  EXPECT_TRUE(list.empty());
  ListDisplay display;
  display.rows.rows.resize(5);  // left over from an earlier list
  // fill_display has to replace what the earlier list left. With no lines there is no type either,
  // so the header shows dots.
  fill_display(display, list, kMirror);
  EXPECT_TRUE(display.rows.rows.empty());
  EXPECT_EQ(display.header, "　　　ファイルリスト　...");
  EXPECT_EQ(display.destination_file_lines, 0);
  EXPECT_EQ(display.size_total, 0u);
  for (char type = '1'; type <= '5'; ++type) EXPECT_FALSE(display.type_present(type));
}

TEST_F(ListDisplayFiles, FillCountsTheShownListAndTheWholeDestination) {
  write_types_two_and_four();
  write_list('5', "2F:\\Z\t\b\b\b\t50000000000000\n");  // a folder-only list
  ListText list;
  ASSERT_EQ(load_for_display(list, kMirror, '2', false).type, '2');
  ListDisplay display;
  fill_display(display, list, kMirror);
  EXPECT_EQ(display.row_count(), 6);  // three folders, three lines
  EXPECT_EQ(display.rows.displayed_file_lines, 2);
  EXPECT_EQ(display.destination_file_lines, 3);  // 2 of type 2, 1 of type 4, none of 5
  // The total spans the destination's lists of all types, not just the shown one: 2048 + 100 + 3 =
  // 2151, with the folder-only lines adding 0.
  EXPECT_EQ(display.size_total, 2048u + 100u + 3u);
  EXPECT_EQ(display.header, "　　　ファイルリスト　ミラー(除外)");
  const bool expected_presence[] = {false, true, false, true, true};
  for (char type = '1'; type <= '5'; ++type) {
    // Type 5 counts as present even though its folder-only list adds nothing to the file count.
    EXPECT_EQ(display.type_present(type), expected_presence[type - '1']) << type;
  }
  EXPECT_FALSE(display.type_present(0));
}

TEST_F(ListDisplayFiles, OtherDestinationsListsAreNotCounted) {
  write_types_two_and_four();
  // Each near miss shares one half of kMirror's identity: first the same drive with a name that
  // begins with 鏡, then the same name on another drive. Matching on either half alone would find a
  // type 1 list and raise the file count above 3.
  ASSERT_TRUE(bktest::write_file(bk::store::list_file_name('E', "鏡2", '1'),
                                 "2C:\\A\ta.txt\t10000000000100\n"));
  ASSERT_TRUE(bktest::write_file(bk::store::list_file_name('F', "鏡", '1'),
                                 "2C:\\A\ta.txt\t10000000000100\n"));
  ListText list;
  EXPECT_EQ(load_for_display(list, kMirror, '1', false).type, '2');
  ListDisplay display;
  fill_display(display, list, kMirror);
  EXPECT_FALSE(display.type_present('1'));
  EXPECT_EQ(display.destination_file_lines, 3);
}

}  // namespace
