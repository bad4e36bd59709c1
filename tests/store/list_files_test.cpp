// List files on disk: names, load, save or delete, failed writes, totals over a destination.
#include "store/list_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "store/list_line.h"
#include "store/list_sort.h"
#include "store/list_test_folder.h"

namespace {

using namespace bk::store;
using bk::platform::ErrorCode;

using ListFiles = bk::store::testing::ListTestFolder;

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function that returns
// void. A failed read is recorded with its path, and the caller still gets whatever content holds,
// so a comparison that follows may fail as well.
std::string file_bytes(const std::string& path) {
  std::string content;
  ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::read_file(path, content, error)) << path;
  return content;
}

// The name is the drive letter, the folder text and the type digit run together, so 'E', BK and
// '3' give EBK3.ini under BkList.
TEST(ListFileName, DriveFolderAndTypeWithoutSeparators) {
  EXPECT_EQ(list_file_name('E', "BK", '3'), "BkList\\EBK3.ini");
  // The two bytes of 鏡 are spelled out to pin the code page of the name. The literal is split
  // before the 1 because a hex escape takes in every hex digit that follows it.
  EXPECT_EQ(list_file_name('E', "鏡", '1'), "BkList\\E\x8B\xBE" "1.ini");
  // A backslash inside the folder text is kept as it is, and so is the 0x5C that is the second
  // byte of 表.
  EXPECT_EQ(list_file_name('F', "バックアップ\\表", '5'), "BkList\\Fバックアップ\\表5.ini");
}

TEST_F(ListFiles, MissingFileLoadsAsAnEmptyList) {
  // The list starts with a line in it, so the checks below show that loading a missing file clears
  // the old content instead of leaving it.
  ListText list = make_list_text("2C:\\A\ta\t10000000000001\n");
  ErrorCode error = 0;
  EXPECT_TRUE(load_list(list_file_name('E', "鏡", '2'), list, error));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.line_count, 0);
  // Here the folder is missing too, which Windows reports with a different error code than a
  // missing file. Both count as an empty list, not as a failure.
  EXPECT_TRUE(load_list("NoSuchFolder\\E鏡2.ini", list, error));
  EXPECT_TRUE(list.empty());
}

// The lines are appended out of order, sorted, saved and loaded again. The file must equal the
// sorted text exactly, and the load must rebuild the counts from those bytes.
TEST_F(ListFiles, SavedFileHoldsTheSortedLinesByteForByte) {
  std::string bytes;
  ASSERT_TRUE(append_file_line(bytes, tab_joined_path("C:\\A B\\y.txt"), '3', 0));
  ASSERT_TRUE(append_file_line(bytes, tab_joined_path("C:\\A\\B\\z.txt"), '3', 1234));
  ASSERT_TRUE(append_file_line(bytes, tab_joined_path("C:\\a.txt"), '3', 5));
  ASSERT_TRUE(append_folder_only_line(bytes, "C:\\A\\空", '3'));
  ASSERT_TRUE(append_file_line(bytes, tab_joined_path("C:\\A\\x.txt"), '3', 7));
  ListText list = make_list_text(bytes);
  sort_lines(list);

  const std::string path = list_file_name('E', "鏡", '3');
  ErrorCode error = 0;
  ASSERT_TRUE(save_list(path, list, error)) << error;
  // The order follows from the byte after the shared start: TAB (0x09) puts root files first and a
  // folder's own files next, then comes the space (0x20) of "A B", then the backslash (0x5C) of
  // the subfolders. Below A, the B (0x42) precedes 空, whose first byte is above 0x7F.
  const std::string expected =
      "2C:\ta.txt\t30000000000005\n"
      "2C:\\A\tx.txt\t30000000000007\n"
      "2C:\\A B\ty.txt\t30000000000000\n"
      "2C:\\A\\B\tz.txt\t30000000001234\n"
      "2C:\\A\\空\t\b\b\b\t30000000000000\n";
  EXPECT_EQ(file_bytes(path), expected);
  std::vector<bk::platform::FolderEntry> entries;
  // One entry means that saving left nothing beside the list file itself, such as a temporary
  // file.
  ASSERT_TRUE(bk::platform::list_folder("BkList", entries, error));
  ASSERT_EQ(entries.size(), 1u) << "the rewrite left " << entries.back().name;

  ListText loaded;
  ASSERT_TRUE(load_list(path, loaded, error));
  EXPECT_EQ(loaded.bytes, expected);
  EXPECT_EQ(loaded.line_count, 5);
  EXPECT_EQ(loaded.record_width, 29 + 4);  // the C:\A\B line: 29 bytes with its LF
}

TEST_F(ListFiles, AListTheFileAlreadyHoldsIsNotWrittenAgain) {
  const std::string path = list_file_name('E', "BK", '3');
  const std::string saved = "2C:\\A\ta.txt\t30000000000005\n2C:\\A\tb.txt\t30000000000007\n";
  ErrorCode error = 0;
  ASSERT_TRUE(save_list(path, make_list_text(saved), error)) << error;
  // The write time tells whether the file was written again.
  constexpr bk::platform::FileTime kOld = 130000000000000000ull;
  ASSERT_TRUE(bk::platform::set_write_time(path, kOld, error)) << error;
  ASSERT_TRUE(save_list(path, make_list_text(saved), error)) << error;
  bk::platform::FileInfo info;
  ASSERT_TRUE(bk::platform::file_info(path, info, error));
  EXPECT_EQ(info.write_time, kOld) << "the same text was written again";

  // Any change is written: a size field of the same length, a line more, a line less.
  const std::string changed[] = {
      "2C:\\A\ta.txt\t30000000000006\n2C:\\A\tb.txt\t30000000000007\n",
      saved + "2C:\\A\tc.txt\t30000000000001\n",
      "2C:\\A\ta.txt\t30000000000005\n",
  };
  for (const std::string& text : changed) {
    ASSERT_TRUE(save_list(path, make_list_text(saved), error)) << error;
    ASSERT_TRUE(bk::platform::set_write_time(path, kOld, error)) << error;
    ASSERT_TRUE(save_list(path, make_list_text(text), error)) << error;
    EXPECT_EQ(file_bytes(path), text);
  }
}

TEST_F(ListFiles, RemovingTheLastLineLeavesNoFile) {
  const std::string path = list_file_name('E', "BK", '1');
  ErrorCode error = 0;
  ListText list = make_list_text("2C:\ta.txt\t10000000000000\n");
  ASSERT_TRUE(save_list(path, list, error));
  ASSERT_TRUE(bk::platform::path_exists(path));

  // The status is the first byte of a line, so overwriting byte 0 marks the only line for removal
  // without moving any other byte.
  list.bytes[0] = kStatusRemoved;
  EXPECT_EQ(remove_marked_lines(list), 1);
  // Saving a list with no lines deletes its file instead of writing one of zero bytes. Loading it
  // afterwards takes the missing-file path and still succeeds.
  ASSERT_TRUE(save_list(path, list, error));
  EXPECT_FALSE(bk::platform::path_exists(path));
  ListText loaded = make_list_text("junk\n");
  EXPECT_TRUE(load_list(path, loaded, error));
  EXPECT_TRUE(loaded.empty());

  // Saving an empty list when there is no file is no failure either.
  EXPECT_TRUE(save_list(path, list, error));
}

TEST_F(ListFiles, FailedWriteIsReportedAndLeavesThePreviousFile) {
  const std::string path = list_file_name('E', "BK", '2');
  const std::string before = "2C:\\A\ta\t20000000000001\n";
  ErrorCode error = 0;
  ASSERT_TRUE(save_list(path, make_list_text(before), error));

  // A read-only list file is not replaced (Windows refuses it).
  ASSERT_TRUE(bk::platform::set_read_only(path, true, error));
  // Cleared so that the nonzero check below can only be met by a code that save_list itself
  // stored.
  error = 0;
  EXPECT_FALSE(save_list(path, make_list_text("2C:\\A\tb\t20000000000002\n"), error));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(file_bytes(path), before);
  std::vector<bk::platform::FolderEntry> entries;
  ASSERT_TRUE(bk::platform::list_folder("BkList", entries, error));
  EXPECT_EQ(entries.size(), 1u) << "the failed rewrite left " << entries.back().name;
  // The attribute is taken off again before TearDown, whose remove_all discards its errors and
  // would not tell if the file could not be deleted.
  ASSERT_TRUE(bk::platform::set_read_only(path, false, error));
}

// Windows does not allow a question mark in a file name, so the write fails even though BkList
// exists and is writable.
TEST_F(ListFiles, NameThatCannotBeWrittenIsReported) {
  const std::string path = list_file_name('E', "a?b", '2');
  ErrorCode error = 0;
  EXPECT_FALSE(save_list(path, make_list_text("2C:\\A\ta\t20000000000001\n"), error));
  EXPECT_NE(error, 0u);
  EXPECT_FALSE(bk::platform::path_exists(path));
}

TEST_F(ListFiles, UnreadableFileIsNotAnEmptyList) {
  // A folder where the list file should be: it exists but cannot be read, so a caller must
  // not take it for an empty list (and delete it on the next save).
  const std::string path = list_file_name('E', "BK", '4');
  ErrorCode error = 0;
  // Creates a folder whose own name is EBK4.ini, so the path exists but opening it as a file
  // fails.
  ASSERT_TRUE(bk::platform::create_folder_path(path, error));
  ListText list;
  error = 0;
  EXPECT_FALSE(load_list(path, list, error));
  EXPECT_NE(error, 0u);
  EXPECT_TRUE(list.empty());
  // The list is empty after the failed load, so this save asks for a deletion. It has to fail and
  // leave the folder standing, unlike the save of an empty list where nothing exists.
  EXPECT_FALSE(save_list(path, list, error));
  EXPECT_TRUE(bk::platform::folder_exists(path));
}

TEST_F(ListFiles, PresenceMeansTheFileExists) {
  // A file that exists but cannot be read is present; a name that cannot exist is not,
  // whatever error its read gives.
  ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(list_file_name('E', "BK", '4'), error));
  // The slot is the type digit less '1', so type '4' sets index 3. The parentheses around the
  // array keep the macro from splitting its arguments at the commas.
  EXPECT_EQ(destination_file_lines('E', "BK").present,
            (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(destination_file_lines('E', "a?b").present, (std::array<bool, 5>{}));
  EXPECT_EQ(destination_size_total('E', "a?b"), 0u);
}

// A list saved elsewhere with CR LF line ends: its lines are lines like any other (counted,
// totalled), and the next save writes LF.
TEST_F(ListFiles, CrLfFileReadsAsLfLinesAndIsSavedWithLf) {
  const std::string path = list_file_name('E', "鏡", '1');
  ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::write_file(path,
                                       "2C:\\A\to.txt\t10000000000010\r\n"
                                       "2C:\\A\tp.txt\t10000000000020\r\n"
                                       "2C:\\A\tq.txt\t10000000000030\r",
                                       error));
  ListText list;
  ASSERT_TRUE(load_list(path, list, error)) << error;
  const std::string lf =
      "2C:\\A\to.txt\t10000000000010\n2C:\\A\tp.txt\t10000000000020\n"
      "2C:\\A\tq.txt\t10000000000030\n";
  EXPECT_EQ(list.bytes, lf);
  EXPECT_EQ(list.line_count, 3);
  EXPECT_EQ(destination_size_total('E', "鏡"), 60u);
  EXPECT_EQ(destination_file_lines('E', "鏡").file_lines, 3);
  ASSERT_TRUE(save_list(path, list, error)) << error;
  EXPECT_EQ(file_bytes(path), lf);
}

// Only the CRs of a line end are cut: a CR inside a name stays (the engine refuses that name).
TEST_F(ListFiles, OnlyTheCrsOfALineEndAreCut) {
  const std::string path = list_file_name('E', "鏡", '1');
  ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::write_file(path, "2C:\\A\to\r.txt\t10000000000010\r\r\n", error));
  ListText list;
  ASSERT_TRUE(load_list(path, list, error)) << error;
  // CR CR LF reads as LF: written back, the line reads the same again.
  EXPECT_EQ(list.bytes, "2C:\\A\to\r.txt\t10000000000010\n");
  EXPECT_EQ(list.line_count, 1);
}

TEST_F(ListFiles, TotalsOverTheFiveFilesOfADestination) {
  ErrorCode error = 0;
  // Written with write_file instead of save_list so that the files can hold unsorted lines,
  // damaged lines and a last line without LF.
  ASSERT_TRUE(bk::platform::write_file(list_file_name('E', "鏡", '1'),
                                       "2C:\ta.txt\t10000000001234\n"
                                       "2C:\tb.txt\t10000000000000\n",
                                       error));
  // Two of these lines are damaged: the one without TABs, and the one for d, which has 13
  // characters after its last TAB where 14 are needed. Counting d would add 10 to the total.
  ASSERT_TRUE(bk::platform::write_file(list_file_name('E', "鏡", '3'),
                                       "2C:\\A\t\b\b\b\t30000000000000\n"
                                       "2C:\\B\tc\t30000000000100\n"
                                       "damaged line\n"
                                       "2C:\\B\td\t3000000000010\n"
                                       "2C:\\B\te\t30000000000005",
                                       error));
  // Another destination with the same folder name on another drive is not counted.
  ASSERT_TRUE(bk::platform::write_file(list_file_name('F', "鏡", '2'),
                                       "2C:\\Z\tz\t20000000009999\n", error));

  // Counted: 1234, 0, the folder-only line, 100 and the last line without LF (5).
  EXPECT_EQ(destination_size_total('E', "鏡"), 1339u);
  const DestinationLines lines = destination_file_lines('E', "鏡");
  // Files a, b, c and e are counted. The folder-only line adds neither to this count nor to the
  // size, and the damaged lines are left out.
  EXPECT_EQ(lines.file_lines, 4);
  EXPECT_EQ(lines.present, (std::array<bool, 5>{true, false, true, false, false}));

  // A destination without any list file gives zeros, just like one whose files are empty; only the
  // present flags can tell the two apart.
  EXPECT_EQ(destination_size_total('G', "鏡"), 0u);
  EXPECT_EQ(destination_file_lines('G', "鏡").file_lines, 0);
}

}  // namespace
