// The destination table format: reading and writing byte for byte, damaged texts, entry limits.
#include "store/destination_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace bk::store {
namespace {

using Lines = std::vector<std::string>;

// Tests the text format in memory: a text is parsed, its fields are compared, and the table is
// formatted again and compared with the expected bytes. The parser accepts damaged input and the
// formatter writes one normal form, so `saved` may differ from `file`. The later tests build
// tables beyond the limits, because the formatter has to leave out by itself whatever would not
// read back as the same entry. The helpers for single entries, link records and destination texts
// are checked on their own.
struct TableCase {
  const char* name;
  std::string file;
  std::string current;
  Lines destinations, power_off, links;
  int eml;
  std::string saved;  // what saving the loaded table writes
};

// In order: the current destination, two destinations, one power-off entry, one link and option 0,
// with a "*" line closing each of the three lists.
const std::string kNine = "E:\\鏡\nE:\\鏡\nF:\\写\n*\nE:\\鏡\n*\nE:\\鏡 > F:\\写\n*\n0\n";

std::vector<TableCase> table_cases() {
  // Some rows worked out: in "E;/x" the second and third bytes are replaced, giving "E:\x";
  // "E:\a\rold" ends at its CR and gives "E:\a"; "*x" as the first line means no current
  // destination, and inside a list "*old" closes it. An option line that is missing or starts with
  // "2" gives 1, while "0 (yes)" gives 0.
  return {
      {"initial", "*\n*\n*\n*\n1\n", "", {}, {}, {}, 1, "*\n*\n*\n*\n1\n"},
      {"nine_lines", kNine, "E:\\鏡", {"E:\\鏡", "F:\\写"}, {"E:\\鏡"}, {"E:\\鏡 > F:\\写"}, 0,
       kNine},
      {"crlf", "E:\\鏡\r\nE:\\鏡\r\nF:\\写\r\n*\r\nE:\\鏡\r\n*\r\nE:\\鏡 > F:\\写\r\n*\r\n0\r\n",
       "E:\\鏡", {"E:\\鏡", "F:\\写"}, {"E:\\鏡"}, {"E:\\鏡 > F:\\写"}, 0, kNine},
      {"option_2_reads_as_1", "*\n*\n*\n*\n2\n", "", {}, {}, {}, 1, "*\n*\n*\n*\n1\n"},
      {"option_missing", "*\n*\n*\n*\n", "", {}, {}, {}, 1, "*\n*\n*\n*\n1\n"},
      {"option_only_its_first_byte_counts", "*\n*\n*\n*\n0 (yes)\n", "", {}, {}, {}, 0,
       "*\n*\n*\n*\n0\n"},
      {"lines_cut_at_their_first_cr", "E:\\c\rx\r\nE:\\a\rold\n*\r\r\n*\n*\n0\rx\n", "E:\\c",
       {"E:\\a"}, {}, {}, 0, "E:\\c\nE:\\a\n*\n*\n*\n0\n"},
      {"star_with_text_ends_a_list", "*x\nE:\\a\n*old\n*\n*\n1", "", {"E:\\a"}, {}, {}, 1,
       "*\nE:\\a\n*\n*\n*\n1\n"},
      {"table_symbols_in_names", "*\nE:\\表\nE:\\ソ\n*\nE:\\ソ\n*\nE:\\表 > E:\\ソ\n*\n1\n", "",
       {"E:\\表", "E:\\ソ"}, {"E:\\ソ"}, {"E:\\表 > E:\\ソ"}, 1,
       "*\nE:\\表\nE:\\ソ\n*\nE:\\ソ\n*\nE:\\表 > E:\\ソ\n*\n1\n"},
      {"current_takes_colon_and_backslash_as_given", "E;/x\n*\n*\n*\n1\n", "E:\\x", {}, {}, {},
       1, "E:\\x\n*\n*\n*\n1\n"},
      // Damaged files: whatever can be read, nothing invented.
      {"empty_file", "", "", {}, {}, {}, 1, "*\n*\n*\n*\n1\n"},
      {"no_end_lines", "E:\\a\nE:\\b\n", "E:\\a", {"E:\\b"}, {}, {}, 1,
       "E:\\a\nE:\\b\n*\n*\n*\n1\n"},
      {"empty_lines_are_no_entries", "*\nE:\\a\n\nE:\\b\n*\n\n*\n*\n0\n", "",
       {"E:\\a", "E:\\b"}, {}, {}, 0, "*\nE:\\a\nE:\\b\n*\n*\n*\n0\n"},
  };
}

TEST(DestinationTableTest, ReadsAndWritesByteForByte) {
  for (const TableCase& c : table_cases()) {
    SCOPED_TRACE(c.name);
    const DestinationTable t = parse_destination_table(c.file);
    EXPECT_EQ(t.current, c.current);
    EXPECT_EQ(t.destinations, c.destinations);
    EXPECT_EQ(t.power_off, c.power_off);
    EXPECT_EQ(t.links, c.links);
    EXPECT_EQ(t.eml_option, c.eml);
    // Formats the table just parsed, so CRLF, stray text after "*" and missing end lines come out
    // in the normal form.
    EXPECT_EQ(format_destination_table(t), c.saved);
  }
}

TEST(DestinationTableTest, OverlongLineIsLeftOutNotSplitIntoEntries) {
  // With "E:\" in front the line has 303 bytes, over the limit of 259. As the first line it leaves
  // the current destination empty without moving "E:\ok" up into its place; inside the list it
  // vanishes whole, with no tail read as a further entry.
  const std::string folder(300, 'a');
  const DestinationTable t = parse_destination_table(
      "E:\\" + folder + "\nE:\\ok\nE:\\" + folder + "\nF:\\ok\n*\n*\n*\n0\n");
  EXPECT_EQ(t.current, "");
  EXPECT_EQ(t.destinations, (Lines{"E:\\ok", "F:\\ok"}));
  EXPECT_EQ(t.eml_option, 0);
}

TEST(DestinationTableTest, KeepsTheFirstThousandEntriesOfAList) {
  std::string file = "*\n";
  // Entries d0 to d1004: the thousandth is d999, and the last five are read past up to the "*", so
  // the power-off list and the option still come from their own lines.
  for (int i = 0; i < 1005; ++i) file += "E:\\d" + std::to_string(i) + "\n";
  file += "*\nF:\\p\n*\n*\n0\n";
  const DestinationTable t = parse_destination_table(file);
  ASSERT_EQ(t.destinations.size(), kMaxTableEntries);
  EXPECT_EQ(t.destinations.front(), "E:\\d0");
  EXPECT_EQ(t.destinations.back(), "E:\\d999");
  EXPECT_EQ(t.power_off, Lines{"F:\\p"});
  EXPECT_EQ(t.eml_option, 0);

  DestinationTable big = t;
  // Added directly, past the check in append_entry, to make 1001 entries; the formatter has to
  // apply the limit itself.
  big.destinations.push_back("E:\\over");
  // Two different refusals: the first text is empty, and the second list is already full.
  EXPECT_FALSE(append_entry(big.power_off, "") || append_entry(big.destinations, "E:\\x"));
  const std::string written = format_destination_table(big);
  EXPECT_EQ(written.find("E:\\over"), std::string::npos);
  const DestinationTable back = parse_destination_table(written);
  EXPECT_EQ(back.destinations, t.destinations);
}

TEST(DestinationTableTest, EntriesMustFit259Bytes) {
  const std::string fits = "E:\\" + std::string(256, 'a');  // 259 bytes
  const std::string too_long = fits + "a";
  std::vector<std::string> list;
  EXPECT_TRUE(append_entry(list, fits));
  EXPECT_FALSE(append_entry(list, too_long));
  // A line break would read back as two entries, and a leading "*" would end the list early, so
  // both texts are refused.
  EXPECT_FALSE(append_entry(list, "E:\\a\nE:\\b"));
  EXPECT_FALSE(append_entry(list, "*E"));
  EXPECT_EQ(list, Lines{fits});

  std::string record = "stale";
  // 259 + 3 + 4 = 266 bytes is too long for one line. The old text in `record` is cleared, so a
  // caller that misses the result does not go on with a stale link.
  EXPECT_FALSE(make_link_record(fits, "F:\\b", record));
  EXPECT_EQ(record, "");
  const std::string source = "E:\\" + std::string(250, 's');  // 253 + 3 + 3 = 259
  ASSERT_TRUE(make_link_record(source, "F:\\", record));
  EXPECT_EQ(record.size(), 259u);

  // Entries that slipped past the checks never reach the file, where they would read back
  // as something else.
  DestinationTable t;
  t.current = too_long;
  // Of these six only "E:\a" and "E:\d" can be written: the others are too long, empty, broken
  // over two lines or start with "*". The overlong current destination becomes "*".
  t.destinations = {"E:\\a", too_long, "", "E:\\b\nE:\\c", "*x", "E:\\d"};
  // The second record has 253 + 3 + 5 = 261 bytes, two over the limit, so only the first is
  // written.
  t.links = {"E:\\a > E:\\d", source + " > F:\\xx"};
  EXPECT_EQ(format_destination_table(t), "*\nE:\\a\nE:\\d\n*\n*\nE:\\a > E:\\d\n*\n1\n");
}

TEST(DestinationTableTest, LinkRecordsSplitAtTheFirstSeparator) {
  std::string source, target;
  ASSERT_TRUE(split_link_record("E:\\鏡 > F:\\写", source, target));
  EXPECT_EQ(source, "E:\\鏡");
  EXPECT_EQ(target, "F:\\写");
  // The first " > " divides the record and any later one stays in the target, so only a target can
  // contain the separator and come back whole.
  ASSERT_TRUE(split_link_record("E:\\a > b > F:\\c", source, target));
  EXPECT_EQ(source, "E:\\a");
  EXPECT_EQ(target, "b > F:\\c");
  // Without the spaces around it, ">" is no separator. The failed split also empties both outputs,
  // which still held the values of the call before.
  EXPECT_FALSE(split_link_record("E:\\a>F:\\b", source, target));
  EXPECT_TRUE(source.empty() && target.empty());

  std::string record;
  ASSERT_TRUE(make_link_record("E:\\鏡", "F:\\写", record));
  EXPECT_EQ(record, "E:\\鏡 > F:\\写");
}

TEST(DestinationTableTest, RootAndFolderOfADestinationText) {
  // The root keeps its backslash and the folder starts right after it, so the two parts joined
  // give the text again. A bare root has an empty folder, and an empty text has an empty root.
  EXPECT_EQ(destination_root("E:\\鏡"), "E:\\");
  EXPECT_EQ(destination_folder("E:\\鏡"), "鏡");
  EXPECT_EQ(destination_folder("E:\\"), "");
  EXPECT_EQ(destination_root(""), "");
}

}  // namespace
}  // namespace bk::store
