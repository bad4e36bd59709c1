// The whole-line sort, the folder sort and the removal of marked lines, byte for byte.
#include "store/list_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bk::store;

// One row of a sort table. The input and the expected text are compared as whole buffers, so a
// lost, doubled or altered byte fails the row as surely as a wrong order.
struct SortCase {
  const char* what;
  std::string input;
  std::string expected;
  int line_count;  // well-formed lines of `expected`
};

// The cases rest on byte values: backspace 0x08, TAB 0x09, space 0x20, backslash 0x5C. That is why
// a folder-only line precedes the files of its folder. 表 starts with 0x95, which would sort before
// z (0x7A) if bytes were compared as signed.
TEST(SortLines, OrdersWholeLinesAsUnsignedBytes) {
  const SortCase cases[] = {
      {"folder before the folder with a space and before its subfolder",
       "2C:\\A\\B\tz\t30000000000001\n"
       "2C:\\A B\ty\t30000000000001\n"
       "2C:\\A\tx\t30000000000001\n",
       "2C:\\A\tx\t30000000000001\n"
       "2C:\\A B\ty\t30000000000001\n"
       "2C:\\A\\B\tz\t30000000000001\n",
       3},
      {"folder-only line before the folder's files, root before folders",
       "2C:\\A\tb\t30000000000001\n"
       "2C:\\A\t\b\b\b\t30000000000000\n"
       "2C:\ta.txt\t30000000000001\n",
       "2C:\ta.txt\t30000000000001\n"
       "2C:\\A\t\b\b\b\t30000000000000\n"
       "2C:\\A\tb\t30000000000001\n",
       3},
      {"status 0 first, then 1, then 2",
       "2C:\\A\ta\t30000000000001\n"
       "1C:\\Z\tz\t30000000000001\n"
       "0C:\\Y\ty\t30000000000001\n",
       "0C:\\Y\ty\t30000000000001\n"
       "1C:\\Z\tz\t30000000000001\n"
       "2C:\\A\ta\t30000000000001\n",
       3},
      {"bytes above 0x7F sort above ASCII",
       "2C:\\表\ta\t30000000000001\n"
       "2C:\\z\ta\t30000000000001\n",
       "2C:\\z\ta\t30000000000001\n"
       "2C:\\表\ta\t30000000000001\n",
       2},
      {"damaged lines are kept whole; a last line without LF gets one",
       "2C:\\B\tb\t30000000000001\n"
       "junk line\n"
       "2C:\\A\ta\t300",
       "2C:\\A\ta\t300\n"
       "2C:\\B\tb\t30000000000001\n"
       "junk line\n",
       1},
      {"empty", "", "", 0},
  };
  // The count is checked along with the bytes, since damaged lines stay in the text but are not
  // counted: the row with the junk line keeps three lines and counts one.
  for (const SortCase& c : cases) {
    ListText list = make_list_text(c.input);
    sort_lines(list);
    EXPECT_EQ(list.bytes, c.expected) << c.what;
    EXPECT_EQ(list.line_count, c.line_count) << c.what;
  }
}

TEST(SortLines, NulBytesNeverJoinOrCutLines) {
  // The explicit length of 24 covers the whole line with its LF. Without it the string would end
  // at the NUL, after seven bytes.
  const std::string damaged("2C:\\A\ta\0\t30000000000001\n", 24);
  ListText list = make_list_text("2C:\\B\tb\t30000000000001\n" + damaged);
  sort_lines(list);
  EXPECT_EQ(list.bytes, damaged + "2C:\\B\tb\t30000000000001\n");
  // The line with the NUL is kept and sorted like any other but counts as damaged, which leaves
  // one.
  EXPECT_EQ(list.line_count, 1);
}

// Lines of one folder may be apart in the input, as the two for B are. Sorting brings them
// together so that each folder counts once: C:\A, C:\B and the root of D: make 3 groups out of 5
// lines. A folder-only line belongs to the group of its folder.
TEST(FolderSort, CountsFolderGroups) {
  ListText list = make_list_text(
      "2C:\\B\ty\t30000000000001\n"
      "2C:\\A\tx\t30000000000001\n"
      "2D:\ta\t30000000000001\n"
      "2C:\\A\t\b\b\b\t30000000000000\n"
      "2C:\\B\tz\t30000000000001\n");
  folder_sort(list);
  EXPECT_EQ(list.bytes,
            "2C:\\A\t\b\b\b\t30000000000000\n"
            "2C:\\A\tx\t30000000000001\n"
            "2C:\\B\ty\t30000000000001\n"
            "2C:\\B\tz\t30000000000001\n"
            "2D:\ta\t30000000000001\n");
  EXPECT_EQ(list.line_count, 5);
  EXPECT_EQ(list.folder_count, 3);
}

// The result comes back sorted although the input is not. A leading 0 is a mark only on a
// well-formed line, so the damaged line stays; it is missing from both the number removed and the
// line count of 2.
TEST(RemoveMarkedLines, CutsTheZeroLinesOnly) {
  ListText list = make_list_text(
      "2C:\\A\tb\t30000000000001\n"
      "0C:\\A\ta\t30000000000001\n"
      "0 damaged but kept\n"
      "1C:\\A\tc\t30000000000001\n"
      "0C:\\Z\tz\t30000000000001\n"
      "0C:\tr\t30000000000001\n");
  EXPECT_EQ(remove_marked_lines(list), 3);
  EXPECT_EQ(list.bytes,
            "0 damaged but kept\n"
            "1C:\\A\tc\t30000000000001\n"
            "2C:\\A\tb\t30000000000001\n");
  EXPECT_EQ(list.line_count, 2);
}

// A line with the store's fields but a folder that names no drive folder is damaged: its
// '0' is not a mark, and it stays as it is.
TEST(RemoveMarkedLines, KeepsDamagedLinesThatStartWithZero) {
  // The first two have neither a backslash nor a TAB after the colon, and the third has a digit
  // for its drive letter. Only the last line is well formed, so it alone is removed.
  ListText list = make_list_text(
      "0P:/src\tb.txt\t20000000000001\n"
      "0P:.src\tb.txt\t20000000000001\n"
      "01:\\src\tb.txt\t20000000000001\n"
      "0P:\\src\tb.txt\t20000000000001\n");
  EXPECT_EQ(remove_marked_lines(list), 1);
  EXPECT_EQ(list.bytes,
            "01:\\src\tb.txt\t20000000000001\n"
            "0P:.src\tb.txt\t20000000000001\n"
            "0P:/src\tb.txt\t20000000000001\n");
}

// Cutting every line must leave no bytes at all, since an LF left behind would make the list
// non-empty.
TEST(RemoveMarkedLines, AllMarkedLeavesAnEmptyText) {
  ListText list = make_list_text("0C:\\A\ta\t30000000000001\n");
  EXPECT_EQ(remove_marked_lines(list), 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.line_count, 0);
}


// ---- The sort against std::sort of the same lines -------------------------------------

// The lines of `text` each with its LF (a last line without one gets it), in std::sort's
// order: std::string compares as unsigned bytes.
std::string reference_sort(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t lf = text.find('\n', pos);
    // A last line without LF ends with the text. The LF is added below, and pos then lands one
    // past the size, which ends the loop.
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(pos, lf - pos) + "\n");
    pos = lf + 1;
  }
  // The LF takes part in the comparison. After the same text, a TAB (0x09) sorts before the LF
  // (0x0A), so "a" with a TAB comes before plain "a"; sorting the lines without their LFs would
  // turn that round.
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const std::string& line : lines) joined += line;
  return joined;
}

// The lines are taken by value, so shuffling does not disturb the caller's vector. The generator
// is taken by reference, so each text continues its sequence.
std::string shuffled(std::vector<std::string> lines, std::mt19937& random) {
  std::shuffle(lines.begin(), lines.end(), random);
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// Texts that a comparison sort handles easily but a byte-wise sort may not: bytes of every
// value (NUL, TAB, 0x5C as a trail byte, above 0x7F), long shared prefixes, lines that are
// prefixes of others, deep chains, many equal lines, sorted and reversed input.
std::vector<std::pair<std::string, std::string>> adversarial_texts() {
  // A fixed seed makes the generator give the same numbers on every run, so a failing text can be
  // produced again.
  std::mt19937 random(7);
  std::vector<std::pair<std::string, std::string>> texts;

  std::vector<std::string> lines;
  for (int i = 0; i < 5000; ++i) {
    std::string line;
    // Lengths run from 0 to 39, so lines holding nothing but their LF occur too.
    const int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) {
      // LF is left out because it would split a line in two. The backslash is listed twice, as
      // itself and as 0x5C, and is drawn twice as often as the others.
      static const char alphabet[] = {'\0', '\t', ' ', '0', '2', ':', '\\', '\x83', '\x95',
                                      '\x5C', '\x7F', '\x80', '\xFF', 'a', '\b'};
      line += alphabet[random() % sizeof alphabet];
    }
    lines.push_back(line + "\n");
  }
  texts.emplace_back("random bytes of every kind", shuffled(lines, random));

  lines.clear();
  // Four bytes, 240 times x and one backslash make 245, so any two of these lines first differ
  // after that many equal bytes.
  const std::string prefix = "2P:\\" + std::string(240, 'x') + "\\";
  for (int i = 0; i < 3000; ++i) {
    lines.push_back(prefix + std::to_string(random() % 500) + "\tf" +
                    std::to_string(random() % 7) + "\t30000000000001\n");
  }
  texts.emplace_back("a 245-byte shared prefix", shuffled(lines, random));

  lines.clear();
  // After the same number of a's the next byte is a TAB, an LF or another a, in that order, so the
  // shortest lines come first. Telling the longest two apart takes 1500 bytes.
  for (int i = 1; i <= 1500; ++i) lines.push_back(std::string(static_cast<std::size_t>(i), 'a') + "\n");
  for (int i = 1; i <= 500; ++i) lines.push_back(std::string(static_cast<std::size_t>(i), 'a') + "\t\n");
  texts.emplace_back("every line a prefix of the next", shuffled(lines, random));

  lines.clear();
  // With 表 and ソ the byte 0x5C is half a character, elsewhere it is a separator. The sort must
  // treat both alike, as plain bytes. One line has the lead byte 0x83 alone before its TAB.
  const char* const folders[] = {"2C:\\表\tx\t30000000000001\n", "2C:\\表\\a\tx\t30000000000001\n",
                                 "2C:\\ソ\tx\t30000000000001\n", "2C:\\ソフト\tx\t30000000000001\n",
                                 "2C:\\\x83\tx\t30000000000001\n", "2C:\\A\\\tx\t30000000000001\n",
                                 "2C:\\A\tx\t30000000000001\n",   "2C:\\A B\tx\t30000000000001\n"};
  for (int i = 0; i < 400; ++i) lines.push_back(folders[random() % 8]);
  texts.emplace_back("0x5C trail bytes beside real backslashes", shuffled(lines, random));

  lines.clear();
  for (int i = 0; i < 3000; ++i) {
    static const char* const damaged[] = {"\n", "\t\n", "junk\n"};
    lines.push_back(i % 4 == 3 ? std::string("2C:\\A\ta\0\t3\n", 12) : std::string(damaged[i % 3]));
    // The names repeat every 97 steps, so each of these lines is added 30 or 31 times.
    lines.push_back("2C:\\A\t" + std::to_string(i % 97) + "\t30000000000001\n");
  }
  texts.emplace_back("damaged and equal lines", shuffled(lines, random));

  // Index 1 is the text with the long shared prefix, so a text inserted ahead of it would change
  // what the sorted and reversed cases hold.
  std::string sorted = reference_sort(texts[1].second);
  texts.emplace_back("already sorted", sorted);
  std::vector<std::string> reversed;
  for (std::size_t pos = 0; pos < sorted.size();) {
    // The search always finds an LF because reference_sort ends each line with one.
    const std::size_t lf = sorted.find('\n', pos);
    reversed.insert(reversed.begin(), sorted.substr(pos, lf + 1 - pos));
    pos = lf + 1;
  }
  std::string reversed_text;
  for (const std::string& line : reversed) reversed_text += line;
  texts.emplace_back("reversed", reversed_text);
  // The unfinished line sorts to the front, where it would run into the next line if it were not
  // given an LF.
  texts.emplace_back("a last line without LF", "2C:\\B\tb\t30000000000001\n2C:\\A\ta\t3");

  // Large enough to be shared out to several threads: shared folder prefixes, repeated
  // lines, and lines of random bytes among them.
  lines.clear();
  for (int i = 0; i < 90000; ++i) {
    // Every fiftieth line is noise of 0 to 11 bytes, 1,800 lines in all, spread among the others
    // by the shuffle.
    if (i % 50 == 0) {
      std::string noise;
      for (int k = static_cast<int>(random() % 12); k > 0; --k) {
        const char c = static_cast<char>(random() % 256);
        // Any byte value may be drawn, and an LF is replaced so that the noise stays one line.
        noise += c == '\n' ? 'x' : c;
      }
      lines.push_back(noise + "\n");
      continue;
    }
    lines.push_back("2C:\\Users\\me\\project" + std::to_string(random() % 300) + "\\sub" +
                    std::to_string(random() % 40) + "\tfile" + std::to_string(random() % 2000) +
                    ".dat\t30000000000001\n");
  }
  texts.emplace_back("90,000 lines", shuffled(lines, random));
  return texts;
}

TEST(SortLines, AgreesWithStdSortOnRandomAndAdversarialTexts) {
  for (const auto& [what, text] : adversarial_texts()) {
    ListText list;
    // The bytes are set directly, without make_list_text, so the sort has to work from the text
    // alone and not from counts worked out earlier.
    list.bytes = text;
    sort_lines(list);
    // Compared with == inside EXPECT_TRUE so that a failure prints only the name of the text and
    // not two buffers of several megabytes.
    EXPECT_TRUE(list.bytes == reference_sort(text)) << what;
  }
}

}  // namespace
