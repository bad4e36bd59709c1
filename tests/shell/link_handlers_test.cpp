// Links and rename on a real program folder: the refusals of the source and target boxes,
// the link-or-rename question and its answers, link deletion with its target's list files,
// and the propagation after the list screen.
#include "shell/link_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_ask.h"
#include "store/data_folder_fixture.h"

namespace bk::shell {
namespace {

using testing::RecordingAsk;
using Strings = std::vector<std::string>;

const std::string kLine1 = "2C:\\Docs\ta.txt\t10000000000005\n";
// The second byte of both 表 and ソ is 0x5C in Shift-JIS, so this line would be damaged by a copy
// that took those bytes for backslashes. It differs from kLine1, which shows that each type's list
// reaches the file of the same type.
const std::string kLine3 = "2C:\\表\tソ.txt\t30000000000007\n";

// E:\鏡 has lists of types 1 and 3, F:\写 its own of types 2 and 3. Making F equal to E thus needs
// all three cases: create type 1, delete type 2 and overwrite type 3. G and H have no label, so
// their entries show empty brackets.
class LinkHandlersTest : public store::testing::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    state.table.destinations = {"E:\\鏡", "F:\\写", "G:\\表", "H:\\新"};
    state.volume_labels['E' - 'A'] = "USB";
    state.volume_labels['F' - 'A'] = "HDD";
    put("BkList\\E鏡1.ini", kLine1);
    put("BkList\\E鏡3.ini", kLine3);
    put("BkList\\F写2.ini", "own of F\n");
    put("BkList\\F写3.ini", "own of F\n");
  }

  ShellState state;
};

TEST_F(LinkHandlersTest, LinkingAppendsTheRecordAndCopiesTheSourcesLists) {
  for (int answer : {1, 7}) {  // "連動化", or the hidden sequence
    SCOPED_TRACE(answer);
    // Without this the second round would meet the record of the first and be refused as a
    // duplicate.
    state.table.links.clear();
    RecordingAsk asked({answer});
    EXPECT_TRUE(link_or_rename(state, asked.ask(), "E:\\鏡【USB】", "F:\\写【HDD】"));
    ASSERT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(asked.shown[0].text,
              "連動元\nE:\\鏡【USB】\n連動先\nF:\\写【HDD】\n\n処理を中止する場合は閉じる(x)を押す");
    // Mode 101 goes with the link-or-rename question. The refusals in these tests use mode 0 and
    // the deletion question mode 4.
    EXPECT_EQ(asked.shown[0].mode, 101);
    EXPECT_EQ(state.table.links, Strings{"E:\\鏡 > F:\\写"});
    EXPECT_EQ(bytes_of("BkList\\F写1.ini"), kLine1);
    EXPECT_EQ(bytes_of("BkList\\F写2.ini"), "<missing>");  // the source has no type 2
    EXPECT_EQ(bytes_of("BkList\\F写3.ini"), kLine3);
    EXPECT_EQ(bytes_of("BkList\\E鏡1.ini"), kLine1);
  }
}

TEST_F(LinkHandlersTest, ClosingTheQuestionChangesNothing) {
  // An answer of 0 stands for closing the dialog, which here means neither link nor rename.
  RecordingAsk asked({0});
  EXPECT_FALSE(link_or_rename(state, asked.ask(), "E:\\鏡【USB】", "F:\\写【HDD】"));
  EXPECT_EQ(asked.shown.size(), 1u);
  EXPECT_TRUE(state.table.links.empty());
  EXPECT_EQ(bytes_of("BkList\\F写1.ini"), "<missing>");
  EXPECT_EQ(bytes_of("BkList\\F写2.ini"), "own of F\n");
}

TEST_F(LinkHandlersTest, RenameCopiesExistingListsAndKeepsBothDestinations) {
  put("BkList\\H新4.ini", "kept\n");
  RecordingAsk asked({2});
  // False does not mean that nothing happened: the lists are copied, but the return value is true
  // only when a link was made.
  EXPECT_FALSE(link_or_rename(state, asked.ask(), "E:\\鏡【USB】", "H:\\新【】"));
  EXPECT_TRUE(state.table.links.empty());
  EXPECT_EQ(state.table.destinations.size(), 4u);
  EXPECT_EQ(bytes_of("BkList\\H新1.ini"), kLine1);
  EXPECT_EQ(bytes_of("BkList\\H新3.ini"), kLine3);
  // Unlike linking, a rename leaves a list alone if the source has none of that type, so the
  // target's type 4 survives.
  EXPECT_EQ(bytes_of("BkList\\H新4.ini"), "kept\n");
  EXPECT_EQ(bytes_of("BkList\\E鏡1.ini"), kLine1);
}

TEST_F(LinkHandlersTest, RefusalsComeBeforeTheQuestion) {
  state.table.links = {"E:\\鏡 > G:\\表"};
  struct Case {
    const char* source;
    const char* target;
    const char* message;
  } cases[] = {
      {"F:\\写【HDD】", "F:\\写【HDD】",
       "連動元\nF:\\写【HDD】\n連動先\nF:\\写【HDD】\n\n連動元と連動先が同じのため処理しません。"},
      {"F:\\写【HDD】", "G:\\表【】連動先",
       "G:\\表【】連動先\nこの連動先はすでに連動先として登録済みのため処理しません。"},
      {"G:\\表【】連動先", "F:\\写【HDD】",
       "G:\\表【】連動先\nこの連動元はすでに連動先として登録済みのため処理しません。"},
      {"F:\\写【HDD】", "E:\\鏡【USB】",
       "E:\\鏡【USB】\nこの連動先はすでに連動元として登録済みのため処理しません。"},
  };
  // The cases keep links one level deep: a destination may not be both source and target, nor the
  // target of two sources. Answer 1 would accept the question, so a single dialog in mode 0 and an
  // unchanged table prove that the question was never reached.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    RecordingAsk asked({1});
    EXPECT_FALSE(link_or_rename(state, asked.ask(), c.source, c.target));
    ASSERT_EQ(asked.shown.size(), 1u);
    EXPECT_EQ(asked.shown[0].text, c.message);
    EXPECT_EQ(asked.shown[0].mode, 0);
  }
  EXPECT_EQ(state.table.links, Strings{"E:\\鏡 > G:\\表"});
  EXPECT_EQ(bytes_of("BkList\\F写2.ini"), "own of F\n");
}

TEST_F(LinkHandlersTest, TheSourceBoxOnlyWarnsAboutLinkTargets) {
  RecordingAsk asked;
  check_link_source(state, asked.ask(), "E:\\鏡【USB】");
  EXPECT_TRUE(asked.shown.empty());
  // The link table is empty in this test, so the warning can come only from the 連動先 mark in the
  // entry's text.
  check_link_source(state, asked.ask(), "G:\\表【】連動先");
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text,
            "G:\\表【】連動先\nこの連動元はすでに連動先として登録済みのため処理しません。");
  EXPECT_EQ(asked.shown[0].mode, 0);
}

TEST_F(LinkHandlersTest, AnExistingRecordFromAStaleBoxIsNotAddedTwice) {
  state.table.links = {"E:\\鏡 > F:\\写"};
  RecordingAsk asked({1});
  // The entry lost its mark: the boxes were filled before the link was made.
  EXPECT_FALSE(link_or_rename(state, asked.ask(), "E:\\鏡【USB】", "F:\\写【HDD】"));
  // Without the mark the early refusal does not apply, so the question comes first. The duplicate
  // is found only afterwards, by comparing the finished record with the table.
  ASSERT_EQ(asked.shown.size(), 2u);
  EXPECT_EQ(asked.shown[1].text, "E:\\鏡 > F:\\写\nすでに登録済です");
  EXPECT_EQ(asked.shown[1].mode, 0);
  EXPECT_EQ(state.table.links.size(), 1u);
}

TEST_F(LinkHandlersTest, ARecordThatWouldNotFitAnEntryIsRefused) {
  const std::string source = "E:\\" + std::string(130, 's');  // record of 3+130+3+3+130 bytes
  const std::string target = "F:\\" + std::string(130, 't');
  state.table.destinations = {source, target};
  RecordingAsk asked({1});
  EXPECT_FALSE(link_or_rename(state, asked.ask(), source + "【USB】", target + "【HDD】"));
  // Each path has 133 bytes, and the record with its separator 133 + 3 + 133 = 269. The length is
  // checked only after the link answer, so the refusal is the second dialog.
  ASSERT_EQ(asked.shown.size(), 2u);
  EXPECT_EQ(asked.shown[1].text, "連動元\n" + source + "【USB】\n連動先\n" + target +
                                     "【HDD】\n\n連動元と連動先の名前が長すぎるため処理しません。");
  EXPECT_TRUE(state.table.links.empty());
}

TEST_F(LinkHandlersTest, AFullLinkListRefusesAfterTheQuestionAndCopiesNothing) {
  // The records use drives that no destination here has, so none of the source and target refusals
  // can apply before the limit does.
  for (int i = 0; i < 1000; ++i) {
    state.table.links.push_back("Q:\\s" + std::to_string(i) + " > R:\\t");
  }
  RecordingAsk asked({1});
  EXPECT_FALSE(link_or_rename(state, asked.ask(), "E:\\鏡【USB】", "F:\\写【HDD】"));
  ASSERT_EQ(asked.shown.size(), 2u);
  EXPECT_EQ(asked.shown[0].mode, 101);
  EXPECT_EQ(asked.shown[1].text,
            "「複数の連動バックアップ」は1000箇所までです\n以降登録出来ません");
  EXPECT_EQ(asked.shown[1].mode, 0);
  EXPECT_EQ(state.table.links.size(), 1000u);
  EXPECT_EQ(bytes_of("BkList\\F写1.ini"), "<missing>");
  // The place in the table is checked before any file is touched; otherwise F would have lost its
  // own type 2 list to a link that was never recorded.
  EXPECT_EQ(bytes_of("BkList\\F写2.ini"), "own of F\n");

  // A rename needs no place in the link list.
  RecordingAsk rename({2});
  EXPECT_FALSE(link_or_rename(state, rename.ask(), "E:\\鏡【USB】", "F:\\写【HDD】"));
  EXPECT_EQ(rename.shown.size(), 1u);
  EXPECT_EQ(bytes_of("BkList\\F写1.ini"), kLine1);
}

TEST_F(LinkHandlersTest, DeletingALinkDeletesItsTargetAndTheTargetsListsOnly) {
  state.table.links = {"E:\\鏡 > F:\\写", "E:\\鏡 > G:\\表"};
  // G is a second target of the same source and must keep its record, registration and list when
  // only the link to F is deleted.
  put("BkList\\G表1.ini", kLine1);
  state.list_screen.work.current = engine::destination_from_entry("F:\\写");
  state.table.current = "F:\\写";
  RecordingAsk asked({1});
  EXPECT_TRUE(delete_link(state, asked.ask(), "E:\\鏡 > F:\\写"));
  ASSERT_EQ(asked.shown.size(), 1u);
  EXPECT_EQ(asked.shown[0].text, "E:\\鏡 > F:\\写\n本当に登録を削除しますか？");
  EXPECT_EQ(asked.shown[0].mode, 4);
  EXPECT_EQ(state.table.links, Strings{"E:\\鏡 > G:\\表"});
  EXPECT_EQ(state.table.destinations, (Strings{"E:\\鏡", "G:\\表", "H:\\新"}));
  // The deleted target was the current destination, so both copies of that choice have to be
  // cleared; drive 0 means that none is chosen.
  EXPECT_EQ(state.list_screen.work.current.drive, 0);
  EXPECT_EQ(state.table.current, "");
  EXPECT_EQ(bytes_of("BkList\\F写2.ini"), "<missing>");
  EXPECT_EQ(bytes_of("BkList\\F写3.ini"), "<missing>");
  EXPECT_EQ(bytes_of("BkList\\E鏡1.ini"), kLine1);
  EXPECT_EQ(bytes_of("BkList\\G表1.ini"), kLine1);
}

TEST_F(LinkHandlersTest, ALinkDeletionIsRefusedOrCancelled) {
  state.table.links = {"E:\\鏡 > F:\\写"};
  state.table.power_off = {"F:\\写"};
  // No answer is supplied because the power-off refusal must come before the deletion question.
  RecordingAsk power_off;
  EXPECT_FALSE(delete_link(state, power_off.ask(), "E:\\鏡 > F:\\写"));
  ASSERT_EQ(power_off.shown.size(), 1u);
  EXPECT_EQ(power_off.shown[0].text,
            "F:\\写【HDD】\nこれは「バックアップ後PC電源を切る」にも登録があります\nそちらを先に削除してください");
  EXPECT_EQ(power_off.shown[0].mode, 0);

  state.table.power_off.clear();
  // Answer 2 is the question's no and 0 is closing it; only 1 deletes.
  for (int answer : {2, 0}) {
    SCOPED_TRACE(answer);
    RecordingAsk asked({answer});
    EXPECT_FALSE(delete_link(state, asked.ask(), "E:\\鏡 > F:\\写"));
    EXPECT_EQ(asked.shown.size(), 1u);
  }
  EXPECT_EQ(state.table.links.size(), 1u);
  EXPECT_EQ(state.table.destinations.size(), 4u);
  EXPECT_EQ(bytes_of("BkList\\F写2.ini"), "own of F\n");
}

TEST_F(LinkHandlersTest, PropagationBringsEveryTargetBackToItsSource) {
  state.table.links = {"E:\\鏡 > F:\\写", "E:\\鏡 > G:\\表"};
  propagate_links(state);
  put("BkList\\E鏡2.ini", "registered on the list screen\n");
  put("BkList\\E鏡3.ini", "changed\n");
  // The second call has to overwrite the copies of the first and add the new type 2 list, so the
  // targets follow every later change of their source.
  propagate_links(state);
  for (const char* target : {"F写", "G表"}) {
    SCOPED_TRACE(target);
    const std::string base = std::string("BkList\\") + target;
    EXPECT_EQ(bytes_of(base + "1.ini"), kLine1);
    EXPECT_EQ(bytes_of(base + "2.ini"), "registered on the list screen\n");
    EXPECT_EQ(bytes_of(base + "3.ini"), "changed\n");
    EXPECT_EQ(bytes_of(base + "4.ini"), "<missing>");
  }
  // H is not a link target, so propagation must not create lists for it.
  EXPECT_EQ(bytes_of("BkList\\H新1.ini"), "<missing>");
}

}  // namespace
}  // namespace bk::shell
