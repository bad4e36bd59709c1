// The registration reset tool over a real program folder: what the question decides, which
// files go, and what stays.
#include "tools/registration_reset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/held_file.h"
#include "store/file_names.h"
#include "tools/tool_folder.h"
#include "tools/tools_texts.h"

namespace bk::tools {
namespace {

// The first line, 12, is the font unit that the question is expected to receive.
constexpr char kEndrunLayout[] = "12\n00010\n00020\n00030\n00040\n00050\n00060\n00070\n00080";
// Three "*" lines and a final 0, where the emptied table has four and a 1, so a table left as it
// was cannot pass for a reset one.
constexpr char kTable[] = "E:\\BK\nE:\\BK\nF:\\DATA\n*\nE:\\BK\n*\nE:\\BK > F:\\写\n*\n0\n";

class RegistrationReset : public testing::ToolFolder {
 protected:
  // The base SetUp() has to run first: it makes the fresh program folder current, and the relative
  // names below are resolved against it.
  void SetUp() override {
    ToolFolder::SetUp();
    // These five make up the expected lists_deleted count. "G表2.INI" covers the upper-case suffix
    // and a name with a 0x5C trail byte.
    for (const char* list : {"EBK1.ini", "EBK3.ini", "FDATA5.ini", "F写1.ini", "G表2.INI"}) {
      put(std::string("BkList\\") + list, std::string("2C:\\a\tb.txt\t10000000000005\n"));
    }
    put(store::kLayoutFile, kEndrunLayout);
    put(store::kDestinationTableFile, kTable);
    put(store::kErrorCarryOverFile, "発生日付[2024/01/02]\n");
    put(store::kTemplateFile, "");
    // Names that a loose match would take too.
    put("BkList\\memo.inix", "keep");
    put("BkList\\x.ini.txt", "keep");
    put("BkList\\.ini", "keep");
    // A folder whose name ends like a list: it has to stay, and so does the list-like file inside
    // it.
    make_folder("BkList\\old.ini");
    put("BkList\\old.ini\\EBK1.ini", "keep");
    // Beside the programs.
    put(store::kErrorReportFile, "report");
    put(store::kDuplicateReportFile, "duplicates");
  }

  // Runs the tool answering `answer`, recording what it was asked.
  RegistrationResetResult run(int answer) {
    return run_registration_reset(
        [&](std::string_view message, int font_unit) {
          // The message arrives as a view, so it is copied into a string to be compared after the
          // run.
          asked_.emplace_back(message);
          asked_unit_ = font_unit;
          return answer;
        },
        program_folder());
  }

  std::vector<std::string> asked_;
  // -1 stays when the question was never asked.
  int asked_unit_ = -1;
};

class RegistrationResetGoesOn : public RegistrationReset,
                                public ::testing::WithParamInterface<int> {};

TEST_P(RegistrationResetGoesOn, DeletesEveryListAndEmptiesTheTable) {
  const int answer = GetParam();
  {
    const auto result = run(answer);
    EXPECT_TRUE(result.confirmed);
    EXPECT_EQ(result.lists_deleted, 5);
    EXPECT_TRUE(result.table_reset);

    // The map is the whole content of the data folder, so a list left behind or a stray temporary
    // fails the comparison as much as a missing file does.
    const std::map<std::string, std::string> want = {
        {"SizePos.txt", kEndrunLayout},
        {"ToDrive.txt", "*\n*\n*\n*\n1\n"},
        {"err.txt", "発生日付[2024/01/02]\n"},
        {"ANIS_LF形式で保存するための原本.txt", ""},
        {"memo.inix", "keep"},
        {"x.ini.txt", "keep"},
        {".ini", "keep"},
        {"old.ini", "<folder>"},
    };
    EXPECT_EQ(snapshot(store::kDataFolder), want) << "answer " << answer;
    // snapshot() goes one level deep and shows old.ini only as "<folder>", so its content is
    // checked here.
    EXPECT_EQ(get("BkList\\old.ini\\EBK1.ini"), "keep");
    EXPECT_EQ(get(store::kErrorReportFile), "report");
    EXPECT_EQ(get(store::kDuplicateReportFile), "duplicates");
  }
}

// "はい" and the hidden key sequence.
INSTANTIATE_TEST_SUITE_P(YesAnswers, RegistrationResetGoesOn, ::testing::Values(1, 7));

TEST_F(RegistrationReset, NoCloseOrAnyOtherAnswerChangesNothing) {
  const auto before = snapshot(store::kDataFolder);
  // The runs share one folder, so each comparison also covers the runs before it. 7777777 shows
  // that only the exact value 7 counts as a yes.
  for (int answer : {2, 0, -1, 7777777}) {
    const auto result = run(answer);
    EXPECT_FALSE(result.confirmed);
    EXPECT_EQ(result.lists_deleted, 0);
    EXPECT_EQ(snapshot(store::kDataFolder), before) << "answer " << answer;
  }
  EXPECT_EQ(get(store::kErrorReportFile), "report");
}

// Temporaries of rewrites that a kill cut short go with the lists; one that a running
// program holds (its rewrite is in progress) stays, and "いいえ" takes none.
TEST_F(RegistrationReset, RemovesTheTemporariesOfCutShortRewritesThatNobodyHolds) {
  put("BkList\\~bk0000", "cut short");
  put("BkList\\~bk01AF", "cut short");
  put("~bk0000", "cut short beside the programs");
  platform::ErrorCode error = 0;
  // Lives until the end of the test body, so the file is held during both runs.
  platform::HeldFile running;
  ASSERT_TRUE(running.create_new("BkList\\~bk0007", error)) << error;

  // The refused run comes first, while the temporaries that it must leave are still there.
  EXPECT_FALSE(run(2).confirmed);
  EXPECT_EQ(get("BkList\\~bk0000"), "cut short");
  EXPECT_EQ(get("~bk0000"), "cut short beside the programs");

  const auto result = run(1);
  EXPECT_TRUE(result.confirmed);
  // Two in BkList and one beside the programs; the held "~bk0007" is not counted.
  EXPECT_EQ(result.temporaries_removed, 3);
  EXPECT_EQ(get("BkList\\~bk0000"), "<missing>");
  EXPECT_EQ(get("BkList\\~bk01AF"), "<missing>");
  EXPECT_EQ(get("~bk0000"), "<missing>");
  // Nothing was written to the held file, so "" means that it still exists; a removed one would
  // read "<missing>".
  EXPECT_EQ(get("BkList\\~bk0007"), "");
  EXPECT_EQ(get(store::kDestinationTableFile), "*\n*\n*\n*\n1\n");
}

TEST_F(RegistrationReset, AsksOnceWithItsQuestionAndTheStoredFontUnit) {
  run(2);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], kInitializeQuestion);
  EXPECT_EQ(asked_unit_, 12);
}

TEST_F(RegistrationReset, WithoutLayoutFileTheQuestionUsesFontUnitSeven) {
  platform::ErrorCode error = 0;
  // The fixture has written this file, so it must go before the run for the fallback to show.
  ASSERT_TRUE(platform::delete_file(store::kLayoutFile, error));
  run(2);
  EXPECT_EQ(asked_unit_, 7);
}

TEST_F(RegistrationReset, WithoutDataFolderNothingIsCreatedOrChanged) {
  platform::ErrorCode error = 0;
  // The layout file goes with the folder, which is why the font unit below is 7 again.
  ASSERT_TRUE(platform::delete_tree(store::kDataFolder, error));
  const auto result = run(1);
  // confirmed reflects the answer alone, even when there was nothing to delete or reset.
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(result.lists_deleted, 0);
  EXPECT_FALSE(result.table_reset);
  EXPECT_EQ(asked_unit_, 7);
  EXPECT_FALSE(platform::path_exists(store::kDataFolder));
  EXPECT_EQ(get(store::kErrorReportFile), "report");
}

// The suffix matches in any case but needs at least one character before it, so ".ini" is no list.
// The function sees only a name and cannot tell a folder from a file.
TEST(ListFileName, MatchesTheIniSuffixOnly) {
  struct Case {
    const char* name;
    bool list;
  } cases[] = {
      {"EBK1.ini", true},  {"G表2.INI", true},   {"a.Ini", true},     {".ini", false},
      {"ini", false},      {"x.ini.txt", false}, {"memo.inix", false}, {"EBK1.in", false},
      {"EBK1ini", false},  {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_list_file_name(c.name), c.list) << c.name;
}

}  // namespace
}  // namespace bk::tools
