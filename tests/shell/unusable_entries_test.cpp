// Destination texts and link records of the table that cannot name files (a damaged or edited
// ToDrive.txt): kept in the table and written back as they are, shown, told once at start-up,
// and never used to name, write or delete a file by any handler of the home screen or by the
// link propagation at the end of a list screen. The program folder lies two folders below a
// folder holding victim files, where "Q:\\..\..\..\victim" sends the list file names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/run_state.h"
#include "platform/files.h"
#include "platform/system.h"
#include "recording_ask.h"
#include "shell/destination_handlers.h"
#include "shell/link_handlers.h"
#include "shell/main_loop.h"
#include "shell/run_destinations.h"
#include "store/destination_check.h"
#include "store/destination_table.h"
#include "store/file_names.h"
#include "support/fixture_files.h"
#include "support/native_support.h"
#include "support/temp_folder.h"

namespace bk::shell {
namespace {

using testing::RecordingAsk;
using Strings = std::vector<std::string>;

// The destination: the list files "BkList\Q\\..\..\..\victim<type>.ini" lie in the
// folder above the program folder.
const std::string kBad = "Q:\\\\..\\..\\..\\victim";
const std::string kBadLink = "Q:\\BK > " + kBad;
const std::string kGood = "Q:\\BK";
const std::string kLine = "2C:\\Docs\ta.txt\t10000000000005\n";

std::string victim_content(int type) { return "victim " + std::to_string(type) + "\n"; }

class UnusableEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = bktest::current_folder();
    program_ = outer_.file("app");
    platform::ErrorCode error = 0;
    // The folder "Q" makes the native layer walk "..", as Windows does by the text alone.
    ASSERT_TRUE(platform::create_folder_path(program_ + "\\BkList\\Q", error)) << error;
    ASSERT_TRUE(platform::set_current_folder(program_));
    ASSERT_TRUE(bktest::write_file(store::kTemplateFile, ""));
    for (int type = 1; type <= 5; ++type) {
      ASSERT_TRUE(bktest::write_file(victim(type), victim_content(type)));
    }
    ASSERT_TRUE(bktest::write_file("BkList\\QBK1.ini", kLine));

    state.table.current = kGood;
    state.list_screen.work.current = engine::destination_from_entry(kGood);
    state.table.destinations = {kGood, kBad, "R:\\写"};
    state.table.links = {kBadLink, "Q:\\BK > R:\\写"};
    state.volume_labels['Q' - 'A'] = "BKQ";
  }

  void TearDown() override { platform::set_current_folder(previous_); }

  std::string victim(int type) const {
    return outer_.file("victim" + std::to_string(type) + ".ini");
  }

  // Every victim file as it was, and no other file beside them.
  void expect_victims_untouched() const {
    for (int type = 1; type <= 5; ++type) {
      SCOPED_TRACE(type);
      EXPECT_EQ(bktest::read_file(victim(type)), victim_content(type));
    }
    std::vector<platform::FolderEntry> entries;
    platform::ErrorCode error = 0;
    ASSERT_TRUE(platform::list_folder(outer_.path(), entries, error)) << error;
    EXPECT_EQ(entries.size(), 6u) << "app and the five victims only";
  }

  bktest::TempFolder outer_;
  std::string program_;
  std::string previous_;
  ShellState state;
};

TEST_F(UnusableEntriesTest, ThePropagationAfterAListScreenPassesTheRecordOver) {
  propagate_links(state);
  expect_victims_untouched();
  // The usable record of the same source is still propagated.
  EXPECT_EQ(bktest::read_file("BkList\\R写1.ini"), kLine);
  EXPECT_EQ(state.table.links, (Strings{kBadLink, "Q:\\BK > R:\\写"}));
}

TEST_F(UnusableEntriesTest, DeletingTheLinkOrTheDestinationDeletesNoFile) {
  RecordingAsk link_asked({dialog::kFirstButton});
  EXPECT_TRUE(delete_link(state, link_asked.ask(), kBadLink));
  EXPECT_EQ(state.table.links, Strings{"Q:\\BK > R:\\写"});
  EXPECT_EQ(state.table.destinations, (Strings{kGood, "R:\\写"}));
  expect_victims_untouched();

  // The same text as a plain destination, deleted in the registered box.
  state.table.destinations.push_back(kBad);
  RecordingAsk asked({dialog::kFirstButton});
  EXPECT_TRUE(delete_destination(state, asked.ask(), kBad + "【BKQ】"));
  EXPECT_EQ(state.table.destinations, (Strings{kGood, "R:\\写"}));
  expect_victims_untouched();
  EXPECT_EQ(bktest::read_file("BkList\\QBK1.ini"), kLine);
}

TEST_F(UnusableEntriesTest, RenameLinkPowerOffAndChoiceRefuseTheEntryWithAMessage) {
  state.table.links.clear();
  const std::string bad_entry = kBad + "【BKQ】";
  const std::string message = kBad + "【BKQ】\nこのバックアップ先は名前に使えない部分があるため処理しません。";
  struct Case {
    const char* name;
    std::string source, target;
  } pairs[] = {{"to it", "Q:\\BK【BKQ】", bad_entry}, {"from it", bad_entry, "Q:\\BK【BKQ】"}};
  for (const Case& c : pairs) {
    for (int answer : {dialog::kFirstButton, dialog::kSecondButton}) {  // link, rename
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(answer));
      RecordingAsk asked({answer});
      EXPECT_FALSE(link_or_rename(state, asked.ask(), c.source, c.target));
      ASSERT_EQ(asked.shown.size(), 1u);
      EXPECT_EQ(asked.shown[0].text, message);
      EXPECT_EQ(asked.shown[0].mode, dialog::kPlainMode);
      EXPECT_TRUE(state.table.links.empty());
    }
  }
  RecordingAsk power_off;
  EXPECT_FALSE(add_power_off(state, power_off.ask(), bad_entry));
  ASSERT_EQ(power_off.shown.size(), 1u);
  EXPECT_EQ(power_off.shown[0].text, message);
  EXPECT_TRUE(state.table.power_off.empty());

  RecordingAsk chosen;
  EXPECT_FALSE(choose_destination(state, chosen.ask(), bad_entry));
  ASSERT_EQ(chosen.shown.size(), 1u);
  EXPECT_EQ(chosen.shown[0].text, message);
  EXPECT_EQ(state.list_screen.work.current.folder, "BK");
  expect_victims_untouched();
  EXPECT_EQ(bktest::read_file("BkList\\QBK1.ini"), kLine);
}

TEST_F(UnusableEntriesTest, TheTableIsWrittenBackAsItWasAndTheCurrentOneIsNotChosen) {
  const std::string file = "*\n" + kGood + "\n" + kBad + "\n*\n" + kBad + "\n*\n" + kBadLink +
                           "\n*\n1\n";
  const std::string with_bad_current = kBad + file.substr(1);
  for (const std::string& content : {file, with_bad_current}) {
    SCOPED_TRACE(content);
    platform::ErrorCode error = 0;
    ASSERT_TRUE(bktest::write_file(store::kDestinationTableFile, content));
    ShellState loaded;
    ASSERT_TRUE(load_table_file(loaded, error));
    EXPECT_EQ(loaded.list_screen.work.current.drive, 0) << "no current destination to list or run";
    EXPECT_EQ(store::format_destination_table(table_to_write(loaded)), content);
  }
  // Deleting the destination that was the current one forgets it in the table too.
  ShellState loaded;
  platform::ErrorCode error = 0;
  ASSERT_TRUE(bktest::write_file(store::kDestinationTableFile,
                                 kBad + "\n" + kBad + "\n*\n*\n*\n1\n"));
  ASSERT_TRUE(load_table_file(loaded, error));
  RecordingAsk asked({dialog::kFirstButton});
  EXPECT_TRUE(delete_destination(loaded, asked.ask(), kBad + "【】"));
  EXPECT_EQ(store::format_destination_table(table_to_write(loaded)), "*\n*\n*\n*\n1\n");
}

TEST_F(UnusableEntriesTest, OneMessageAtStartUpNamesTheFileAndTheEntries) {
  state.table.power_off = {kBad};
  EXPECT_EQ(unusable_entries_message(state.table, store::kDestinationTableFile),
            "「BkList\\ToDrive.txt」に使えないバックアップ先の登録があります\n" + kBad + "\n" +
                kBadLink +
                "\nこれらの登録ではファイルを作成も削除もしません\n"
                "登録を削除してから登録し直してください");
  EXPECT_EQ(unusable_entries_message(store::usable_part(state.table), store::kDestinationTableFile),
            "");

  // Many entries: the first ten, then how many more.
  store::DestinationTable many;
  for (int i = 0; i < 12; ++i) many.destinations.push_back("Q:\\.." + std::string(i, '.'));
  const std::string message = unusable_entries_message(many, store::kDestinationTableFile);
  EXPECT_NE(message.find("Q:\\" + std::string(11, '.') + "\n"), std::string::npos);
  EXPECT_EQ(message.find("Q:\\" + std::string(12, '.')), std::string::npos);
  EXPECT_NE(message.find("\nほか2件\n"), std::string::npos);
}

TEST_F(UnusableEntriesTest, ARunLeavesOutAndNamesTheDestinationsItWouldHaveBackedUp) {
  state.table.destinations.push_back("R:\\..");
  state.table.links.push_back("R:\\写 > R:\\..");  // not a link of the current destination
  EXPECT_EQ(left_out_of_run(state.table, engine::RunRequest::kCurrentAndLinks, kGood),
            Strings{kBad});
  EXPECT_EQ(left_out_of_run(state.table, engine::RunRequest::kAllDestinations, kGood),
            (Strings{kBad, "R:\\.."}));
  EXPECT_EQ(left_out_of_run(state.table, engine::RunRequest::kCurrentAndLinks, "R:\\写"),
            Strings{"R:\\.."});
  EXPECT_TRUE(left_out_of_run(state.table, engine::RunRequest::kCurrentAndLinks, "").empty());
}

}  // namespace
}  // namespace bk::shell
