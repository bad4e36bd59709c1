// Within-type duplicate removal: what stays, what goes, and the message.
#include "store/list_duplicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bk::store;

// Checks the removal of repeated lines within one list, by comparing the list's bytes and counts
// after the call. The list is put in byte order, then the first line of each key stays. A file
// line's key is its folder and name without status and drive; a folder-only line, named by three
// backspaces, also counts its drive. Lines with status '0' always go, and damaged lines always
// stay. Small tables show single rules, and a generator applies the same rules to large random
// lists.
struct DuplicateCase {
  const char* what;
  std::string input;
  std::string expected;
  // Counts everything that went, including marked lines and repeated folder-only lines.
  int removed_lines;
  // Counts only repeated file lines, the number that the message reports, so it is never above
  // removed_lines.
  int duplicate_file_lines;
  int line_count;  // well-formed lines of `expected`
};

// Removes the duplicates of the case's input and checks the list and the counts left.
void expect_removal(const DuplicateCase& c) {
  ListText list = make_list_text(c.input);
  // The list is changed in place, and without a hook no message is given.
  const DuplicateRemoval result = remove_within_type_duplicates(list, nullptr);
  EXPECT_EQ(list.bytes, c.expected) << c.what;
  EXPECT_EQ(result.removed_lines, c.removed_lines) << c.what;
  EXPECT_EQ(result.duplicate_file_lines, c.duplicate_file_lines) << c.what;
  EXPECT_EQ(list.line_count, c.line_count) << c.what;
}

TEST(WithinTypeDuplicates, KeepsTheFirstOfEveryKeyInSortedOrder) {
  // With equal keys on other drives, sorting gives C:\data, C:\other, C:\zz, D:\data, so the D
  // line must go although its partner is not next to it. The status comes before the drive in a
  // line, so an added '1' line sorts before a registered '2' line and stays. A marked '0' line
  // sorts before both but claims no key, which is why the D line behind it survives. The junk
  // lines stay but do not count as well-formed, so that list ends with a line_count of 1.
  const DuplicateCase cases[] = {
      {"one line is left alone", "2C:\\A\ta\t10000000000001\n", "2C:\\A\ta\t10000000000001\n",
       0, 0, 1},
      {"same file twice", "2C:\\A\ta\t10000000000001\n2C:\\A\ta\t10000000000001\n",
       "2C:\\A\ta\t10000000000001\n", 1, 1, 1},
      {"adjacent keys differing only in the drive letter",
       "2D:\\data\tx.txt\t10000000000002\n2C:\\data\tx.txt\t10000000000001\n",
       "2C:\\data\tx.txt\t10000000000001\n", 1, 1, 1},
      {"equal keys with other lines sorting between them",
       "2D:\\data\tx.txt\t10000000000002\n"
       "2C:\\other\ty\t10000000000003\n"
       "2C:\\data\tx.txt\t10000000000001\n"
       "2C:\\zz\tq\t10000000000004\n",
       "2C:\\data\tx.txt\t10000000000001\n"
       "2C:\\other\ty\t10000000000003\n"
       "2C:\\zz\tq\t10000000000004\n",
       1, 1, 3},
      {"same file with two sizes: the smaller size field sorts first and stays",
       "2C:\\m\tm.eml\t30000000000900\n2C:\\m\tm.eml\t30000000000100\n",
       "2C:\\m\tm.eml\t30000000000100\n", 1, 1, 1},
      {"an added line and a registered line of one file: the added one sorts first",
       "2C:\\A\ta\t30000000000001\n1C:\\A\ta\t30000000000002\n",
       "1C:\\A\ta\t30000000000002\n", 1, 1, 1},
      {"marked lines go and never take a live line with them",
       "0C:\\data\tx.txt\t10000000000001\n"
       "2D:\\data\tx.txt\t10000000000001\n"
       "0C:\\Q\tq\t10000000000001\n",
       "2D:\\data\tx.txt\t10000000000001\n", 2, 0, 1},
      {"a repeated folder-only line goes but is not counted as a file",
       "2C:\\E\t\b\b\b\t30000000000000\n"
       "2C:\\E\t\b\b\b\t30000000000000\n"
       "2C:\\E\\s\tf\t30000000000001\n"
       "2D:\\E\\s\tf\t30000000000001\n",
       "2C:\\E\t\b\b\b\t30000000000000\n"
       "2C:\\E\\s\tf\t30000000000001\n",
       2, 1, 2},
      {"the same folder-only line added by a run and registered: the added one stays",
       "2C:\\E\t\b\b\b\t30000000000000\n"
       "1C:\\E\t\b\b\b\t30000000000000\n",
       "1C:\\E\t\b\b\b\t30000000000000\n",
       1, 0, 1},
      {"folder-only lines of one folder on other drives all stay",
       "2R:\\dir\t\b\b\b\t30000000000000\n"
       "2P:\\dir\\sub\t\b\b\b\t30000000000000\n"
       "2P:\\dir\t\b\b\b\t30000000000000\n",
       "2P:\\dir\t\b\b\b\t30000000000000\n"
       "2P:\\dir\\sub\t\b\b\b\t30000000000000\n"
       "2R:\\dir\t\b\b\b\t30000000000000\n",
       0, 0, 3},
      {"a file line and a folder-only line of one folder both stay",
       "2R:\\dir\t\b\b\b\t30000000000000\n"
       "2P:\\dir\tf\t30000000000001\n",
       "2P:\\dir\tf\t30000000000001\n"
       "2R:\\dir\t\b\b\b\t30000000000000\n",
       0, 0, 2},
      {"root files on two drives",
       "2D:\ta.txt\t10000000000001\n2C:\ta.txt\t10000000000001\n",
       "2C:\ta.txt\t10000000000001\n", 1, 1, 1},
      {"damaged lines are kept, even with equal bytes",
       "junk\njunk\n2C:\\A\ta\t10000000000001\n",
       "2C:\\A\ta\t10000000000001\njunk\njunk\n", 0, 0, 1},
      {"three copies", "2E:\\A\ta\t10000000000001\n2C:\\A\ta\t10000000000001\n"
                       "2D:\\A\ta\t10000000000001\n",
       "2C:\\A\ta\t10000000000001\n", 2, 2, 1},
  };
  for (const DuplicateCase& c : cases) expect_removal(c);
}

// Keys compare as the file system compares names: paths that differ only in the case of
// their letters are one file, and the first in sorted order stays.
TEST(WithinTypeDuplicates, KeysDifferingOnlyInLetterCaseAreOneKey) {
  const DuplicateCase cases[] = {
      {"one folder, names of two cases, and another drive's folder of a third",
       "2P:\\c\tx.txt\t10000000000001\n2R:\\C\tx.txt\t10000000000001\n"
       "2P:\\c\tX.txt\t10000000000001\n",
       "2P:\\c\tX.txt\t10000000000001\n", 2, 2, 1},
      {"keys of two cases with another key sorting between them",
       "2C:\\d\tAbc\t10000000000001\n2C:\\d\tB\t10000000000001\n"
       "2C:\\d\tabc\t10000000000001\n",
       "2C:\\d\tAbc\t10000000000001\n2C:\\d\tB\t10000000000001\n", 1, 1, 2},
      {"a folder-only line of one folder in two cases on one drive",
       "2C:\\Dir\t\b\b\b\t30000000000000\n2C:\\dIR\t\b\b\b\t30000000000000\n",
       "2C:\\Dir\t\b\b\b\t30000000000000\n", 1, 0, 1},
      {"folder-only lines of one folder on other drives still stay",
       "2C:\\Dir\t\b\b\b\t30000000000000\n2D:\\dir\t\b\b\b\t30000000000000\n",
       "2C:\\Dir\t\b\b\b\t30000000000000\n2D:\\dir\t\b\b\b\t30000000000000\n", 0, 0, 2},
      // A letter as the trail byte of a double-byte character is no letter: \x83\x41 (ア)
      // and \x83\x61 (ヂ) are two names.
      {"trail bytes are never folded",
       "2C:\\d\t\x83\x41\t10000000000001\n2C:\\d\t\x83\x61\t10000000000001\n",
       "2C:\\d\t\x83\x41\t10000000000001\n2C:\\d\t\x83\x61\t10000000000001\n", 0, 0, 2},
  };
  for (const DuplicateCase& c : cases) expect_removal(c);
}

// A name may go on with a byte below TAB (0x01..0x08): its line then sorts before the
// line of the shorter name it starts with, so keys do not rise in sorted order, and the
// repeated key must still be found.
TEST(WithinTypeDuplicates, NamesWithBytesBelowTabDoNotHideARepeatedKey) {
  const DuplicateCase cases[] = {
      {"the shorter name repeats on another drive",
       "2C:\\D\tta\t10000000000001\n2C:\\D\tta\x01\t10000000000001\n"
       "2D:\\D\tta\t10000000000001\n",
       "2C:\\D\tta\x01\t10000000000001\n2C:\\D\tta\t10000000000001\n", 1, 1, 2},
      {"the longer name repeats on another drive",
       "2D:\\D\tta\x08\t10000000000001\n2C:\\D\tta\t10000000000001\n"
       "2C:\\D\tta\x08\t10000000000001\n",
       "2C:\\D\tta\x08\t10000000000001\n2C:\\D\tta\t10000000000001\n", 1, 1, 2},
  };
  for (const DuplicateCase& c : cases) expect_removal(c);
}

// A list saved with CR LF line ends is read as LF lines: its lines are keys like any other.
TEST(WithinTypeDuplicates, CrLfLinesAreLinesLikeAnyOther) {
  const DuplicateCase c = {
      "CR LF lines", "2D:\\A\ta\t10000000000001\r\n2C:\\A\ta\t10000000000001\r\n",
      "2C:\\A\ta\t10000000000001\n", 1, 1, 1};
  expect_removal(c);
}

// Lines with a good line's key that the engine would refuse: a slash or a dot after the
// colon, no drive letter, or a status byte that is no status. Each sorts before the good
// line and must not take it away; they are kept as they are.
TEST(WithinTypeDuplicates, DamagedLinesAreNoKeys) {
  const std::string good = "2P:\\src\tb.txt\t20000000000001\n";
  // The damaged bytes sort low: '/' and '.' come before the backslash, '@' before 'P', and '!',
  // '/' and space before '2'. If such a line claimed the key, the good line behind it would be
  // lost. These lines still have all their fields, so line_count is 2, unlike for junk. In the
  // last case the damaged line, the P line and the Q line sort in that order, and only Q goes, as
  // a repeat of P.
  const DuplicateCase cases[] = {
      {"slash after the colon", "2P:/src\tb.txt\t20000000000001\n" + good,
       "2P:/src\tb.txt\t20000000000001\n" + good, 0, 0, 2},
      {"dot after the colon", good + "2P:.src\tb.txt\t20000000000001\n",
       "2P:.src\tb.txt\t20000000000001\n" + good, 0, 0, 2},
      {"no drive letter", good + "2@:\\src\tb.txt\t20000000000001\n",
       "2@:\\src\tb.txt\t20000000000001\n" + good, 0, 0, 2},
      {"status byte '!'", good + "!P:\\src\tb.txt\t20000000000001\n",
       "!P:\\src\tb.txt\t20000000000001\n" + good, 0, 0, 2},
      {"status byte '/'", good + "/P:\\src\tb.txt\t20000000000001\n",
       "/P:\\src\tb.txt\t20000000000001\n" + good, 0, 0, 2},
      {"status byte space", good + " P:\\src\tb.txt\t20000000000001\n",
       " P:\\src\tb.txt\t20000000000001\n" + good, 0, 0, 2},
      {"two equal damaged lines both stay",
       "2P:/src\tb.txt\t20000000000001\n2P:/src\tb.txt\t20000000000001\n",
       "2P:/src\tb.txt\t20000000000001\n2P:/src\tb.txt\t20000000000001\n", 0, 0, 2},
      {"a damaged line's '0' is no mark", "0P:/src\tb.txt\t20000000000001\n" + good,
       "0P:/src\tb.txt\t20000000000001\n" + good, 0, 0, 2},
      {"a good duplicate behind a damaged line still goes",
       "2P:/src\tb.txt\t20000000000001\n" + good + "2Q:\\src\tb.txt\t20000000000001\n",
       "2P:/src\tb.txt\t20000000000001\n" + good, 1, 1, 2},
  };
  for (const DuplicateCase& c : cases) expect_removal(c);
}

// Many lines of every kind at once: statuses '0' to '2', drives of both cases, root and
// folder lines, folder-only lines, damaged lines, each key repeated in several ways. The
// expectation comes from what each generated line is, walked in std::sort's order.
void expect_rules_hold(int count, int folders, int names) {
  struct Generated {
    std::string text;
    bool damaged;
    char status;
    char drive;
    bool folder_only;
    std::string key;  // folder without drive, TAB, name
  };
  std::mt19937 random(11);
  std::vector<Generated> generated;
  const char drives[] = {'C', 'D', 'P', 'c', 'z'};
  for (int i = 0; i < count; ++i) {
    Generated g;
    g.status = "0122222221"[random() % 10];
    g.drive = drives[random() % 5];
    const int folder = static_cast<int>(random() % static_cast<unsigned>(folders));
    g.folder_only = random() % 8 == 0;
    // Letters of both cases, and names that go on with a byte below TAB.
    std::string name = g.folder_only ? "\b\b\b"
                                     : std::string(1, "fF"[random() % 2]) +
                                           std::to_string(random() % static_cast<unsigned>(names));
    if (!g.folder_only && random() % 6 == 0) name += static_cast<char>(1 + random() % 8);
    const std::string folder_text =
        folder == 0 ? "" : std::string("\\") + "dD"[random() % 2] + std::to_string(folder);
    g.key = folder == 0 ? name : folder_text.substr(1) + "\t" + name;
    // ASCII only: the letter case does not count (on every platform).
    for (char& c : g.key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    g.damaged = random() % 25 == 0;
    const std::string after_colon = g.damaged ? "/" + folder_text.substr(folder == 0 ? 0 : 1) : folder_text;
    g.text = std::string(1, g.status) + g.drive + ":" + after_colon + "\t" + name + "\t3" +
             (g.folder_only ? "0000000000000" : "00000000000" + std::to_string(random() % 90 + 10)) +
             "\n";
    generated.push_back(g);
  }
  std::vector<const Generated*> order;
  for (const Generated& g : generated) order.push_back(&g);
  std::sort(order.begin(), order.end(),
            [](const Generated* a, const Generated* b) { return a->text < b->text; });
  std::string input;
  for (const Generated& g : generated) input += g.text;
  std::string expected;
  int removed = 0, duplicate_files = 0, kept_well_formed = 0;
  std::set<std::string> file_keys;
  std::set<std::pair<char, std::string>> folder_keys;
  for (const Generated* g : order) {
    if (g->damaged) {
      expected += g->text;
      ++kept_well_formed;  // a slash after the colon still has the fields
      continue;
    }
    const bool first = g->status != '0' &&
                       (g->folder_only ? folder_keys.insert({static_cast<char>(std::toupper(
                                                                  g->drive)),
                                                              g->key})
                                             .second
                                       : file_keys.insert(g->key).second);
    if (first) {
      expected += g->text;
      ++kept_well_formed;
      continue;
    }
    ++removed;
    if (g->status != '0' && !g->folder_only) ++duplicate_files;
  }
  ListText list = make_list_text(input);
  const DuplicateRemoval result = remove_within_type_duplicates(list, nullptr);
  SCOPED_TRACE(count);
  EXPECT_TRUE(list.bytes == expected);
  EXPECT_EQ(result.removed_lines, removed);
  EXPECT_EQ(result.duplicate_file_lines, duplicate_files);
  EXPECT_EQ(list.line_count, kept_well_formed);
}

// A small list works on one thread; large ones are parsed and merged in parts, with keys
// that repeat across the parts' borders (few keys) and mostly unique keys (many).
TEST(WithinTypeDuplicates, AgreesWithTheRulesOnLargeMixedLists) {
  const struct {
    int count, folders, names;
  } cases[] = {{20000, 40, 30}, {150000, 40, 30}, {150000, 3000, 200}};
  // With 40 folders and 30 names there are 1200 possible file keys, so 150000 lines repeat them
  // many times. With 3000 folders and 200 names there are 600000, and most lines stay.
  for (const auto& c : cases) expect_rules_hold(c.count, c.folders, c.names);
}

TEST(WithinTypeDuplicates, SetsTheFolderCount) {
  ListText list = make_list_text(
      "2D:\\A\ta\t30000000000001\n2C:\\A\ta\t30000000000001\n2C:\\A\tb\t30000000000001\n"
      "2C:\\B\tc\t30000000000001\n");
  remove_within_type_duplicates(list, nullptr);
  EXPECT_EQ(list.line_count, 3);
  // Of A on C, A on D and B on C, the one on D disappears with its only line. The count must come
  // from the list after removal, or it would be 3.
  EXPECT_EQ(list.folder_count, 2);
}

TEST(WithinTypeDuplicates, MessageNamesTheDroppedFileLines) {
  std::vector<std::string> shown;
  // The hook writes into the local vector by reference, so shown holds what the last calls
  // produced until it is cleared.
  const DuplicateMessageHook hook = [&](const std::string& m) { shown.push_back(m); };

  ListText list = make_list_text(
      "2C:\\A\ta\t10000000000001\n2D:\\A\ta\t10000000000001\n"
      "2C:\\A\tb\t10000000000001\n2C:\\A\tb\t10000000000001\n");
  remove_within_type_duplicates(list, hook);
  // Two different files were each repeated once, and that gives one message with the total, not
  // one per file.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "2 件は、この登録タイプ内で、すでに登録済みです\n今回の登録処理はしません。");

  // Only marked lines removed: nothing was a within-type duplicate, so nothing to say.
  shown.clear();
  // A is on a marked line and B occurs once, so one line goes without being a repeat.
  list = make_list_text("0C:\\A\ta\t10000000000001\n2C:\\A\tb\t10000000000001\n");
  const DuplicateRemoval result = remove_within_type_duplicates(list, hook);
  EXPECT_EQ(result.removed_lines, 1);
  EXPECT_TRUE(shown.empty());
}

TEST(WithinTypeDuplicates, MessageBytesAreCodePage932) {
  const std::string message = within_type_duplicate_message(12);
  // Stops the test here if the message is too short for the index checks below.
  ASSERT_GE(message.size(), 5u);
  EXPECT_EQ(message.substr(0, 3), "12 ");
  // 件 is 8C 8F in code page 932.
  EXPECT_EQ(static_cast<unsigned char>(message[3]), 0x8C);
  // The cast is needed because char can be signed; 8F would then be negative and never equal 0x8F.
  EXPECT_EQ(static_cast<unsigned char>(message[4]), 0x8F);
}

}  // namespace
