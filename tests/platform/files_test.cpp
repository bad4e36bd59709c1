// Contract of the file operations, against real folders on the test drive letters.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/copy.h"
#include "platform/error_codes.h"
#include "support/fixture_files.h"
#include "support/program_folder.h"
#include "support/temp_folder.h"
#include "support/test_drives.h"
#include "text/sjis.h"

namespace {

using namespace bk::platform;
using bktest::TestDrives;

// Runs the file operations on real folders and checks the outcome mostly through the separate
// bktest helpers, so that an operation is not judged by itself alone. Each FilesTest case gets its
// own drives, a fresh folder on P and an error variable that the calls fill. A code is compared
// right after the call that failed, since the next call may overwrite it. The plain tests at the
// end need other surroundings: an unmapped letter, a small drive or the program folder.
class FilesTest : public ::testing::Test {
 protected:
  TestDrives drives;
  // Members are initialised in the order they are declared, so drives must stay above root, whose
  // initialiser calls it.
  std::string root = drives.fresh_folder('P');
  ErrorCode error = 0;

  // The relative part is joned on unchecked, so dots, slashes and malformed names reach the
  // operation as written, and an empty one gives the root with a trailing backslash.
  std::string at(const std::string& relative) const { return root + "\\" + relative; }
};

TEST_F(FilesTest, FileInfoGivesSizeTimeAndFolderBit) {
  ASSERT_TRUE(bktest::write_file(at("鏡\\a.txt"), "hello", bktest::kSomeTime));
  FileInfo info;
  ASSERT_TRUE(file_info(at("鏡\\a.txt"), info, error)) << error;
  EXPECT_FALSE(info.is_folder);
  EXPECT_FALSE(info.read_only);
  EXPECT_EQ(info.size, 5u);
  EXPECT_EQ(info.write_time, bktest::kSomeTime);

  ASSERT_TRUE(file_info(at("鏡"), info, error)) << error;
  EXPECT_TRUE(info.is_folder);
  EXPECT_TRUE(folder_exists(at("鏡")));
  EXPECT_FALSE(folder_exists(at("鏡\\a.txt")));
  EXPECT_TRUE(path_exists(at("鏡\\a.txt")));
}

// The code tells which part is missing: the last name gives file not found, a folder on the way
// gives path not found.
TEST_F(FilesTest, MissingFileAndMissingFolderGiveTheirCodes) {
  FileInfo info;
  EXPECT_FALSE(file_info(at("none.txt"), info, error));
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_FALSE(file_info(at("no folder\\none.txt"), info, error));
  EXPECT_EQ(error, kErrorPathNotFound);
  EXPECT_FALSE(path_exists(at("none.txt")));
}

TEST_F(FilesTest, WriteTimeRoundTripsToTheTick) {
  ASSERT_TRUE(bktest::write_file(at("t.bin"), "x"));
  // The second time is one tick after the first, so storage that rounds would return the same
  // value for both and fail.
  const FileTime times[] = {bktest::kSomeTime, bktest::kSomeTime + 1, 116444736000000000ull,
                            133000000000000000ull};
  for (FileTime t : times) {
    ASSERT_TRUE(set_write_time(at("t.bin"), t, error)) << error;
    FileInfo info;
    ASSERT_TRUE(file_info(at("t.bin"), info, error));
    EXPECT_EQ(info.write_time, t);
  }
  // Read-only goes on first, so set_write_time has to get past the attribute and leave it set,
  // without the caller clearing it.
  ASSERT_TRUE(set_read_only(at("t.bin"), true, error));
  ASSERT_TRUE(set_write_time(at("t.bin"), bktest::kSomeTime, error)) << "read-only too: " << error;
  FileInfo info;
  ASSERT_TRUE(file_info(at("t.bin"), info, error));
  EXPECT_EQ(info.write_time, bktest::kSomeTime);
  EXPECT_TRUE(info.read_only) << "the attribute stays";
  EXPECT_FALSE(set_write_time(at("missing.bin"), bktest::kSomeTime, error));
  EXPECT_EQ(error, kErrorFileNotFound);
}

TEST_F(FilesTest, ListFolderGivesEveryEntryWithItsData) {
  ASSERT_TRUE(bktest::write_file(at("d\\表.txt"), "12345", bktest::kSomeTime));
  ASSERT_TRUE(bktest::write_file(at("d\\ソフト\\x"), ""));
  ASSERT_TRUE(bktest::write_file(at("d\\.hidden"), "1"));
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder(at("d"), entries, error)) << error;
  // A folder is listed in no promised order, so the entries are sorted by bytes before they are
  // indexed: the dot is 0x2E, ソ starts with 0x83 and 表 with 0x95. The count of three also shows
  // that the entries for the folder itself and its parent are left out.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, ".hidden");
  EXPECT_EQ(entries[1].name, "ソフト");
  EXPECT_TRUE(entries[1].is_folder);
  EXPECT_EQ(entries[2].name, "表.txt");
  EXPECT_FALSE(entries[2].is_folder);
  EXPECT_EQ(entries[2].size, 5u);
  EXPECT_EQ(entries[2].write_time, bktest::kSomeTime);

  // Every listed name opens again under the same bytes.
  for (const FolderEntry& e : entries) EXPECT_TRUE(path_exists(at("d\\" + e.name))) << e.name;

  ASSERT_TRUE(list_folder(at("d\\"), entries, error)) << "a trailing backslash is the same folder";
  EXPECT_EQ(entries.size(), 3u);
}

TEST_F(FilesTest, ListFolderOfEmptyAndMissingFolders) {
  // The vector starts with one entry, so a listing that appends instead of replacing fails the
  // check for empty.
  std::vector<FolderEntry> entries{FolderEntry{}};
  ASSERT_TRUE(create_folder_path(at("empty"), error));
  ASSERT_TRUE(list_folder(at("empty"), entries, error)) << error;
  EXPECT_TRUE(entries.empty());
  // For a listing the named folder is itself part of the path, so its absence gives path not
  // found, where file_info gives file not found for a missing last name.
  EXPECT_FALSE(list_folder(at("missing"), entries, error));
  EXPECT_EQ(error, kErrorPathNotFound);
  EXPECT_FALSE(list_folder(at("missing\\deeper"), entries, error));
  EXPECT_EQ(error, kErrorPathNotFound);
}

TEST_F(FilesTest, CreateFolderPathKeepsTrailBytesInsideNames) {
  // 表 and ソ end in the byte of a backslash; no folder may be cut there.
  const std::string path = at("表\\ソ\\能力\\");
  // The trailing backslash must add no unnamed folder. A cut at the byte 0x5C inside 表 would leave
  // a folder named by its lead byte alone, which the count of entries in root would reveal.
  ASSERT_TRUE(create_folder_path(path, error)) << error;
  EXPECT_TRUE(folder_exists(at("表\\ソ\\能力")));
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder(root, entries, error));
  ASSERT_EQ(entries.size(), 1u) << "stray folders beside 表";
  EXPECT_EQ(entries[0].name, "表");
  ASSERT_TRUE(list_folder(at("表"), entries, error));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "ソ");

  EXPECT_TRUE(create_folder_path(path, error)) << "an existing path is success";
}

TEST_F(FilesTest, CreateFolderPathFailsOverAFile) {
  ASSERT_TRUE(bktest::write_file(at("f"), "x"));
  EXPECT_FALSE(create_folder_path(at("f\\sub"), error));
  // Only failure with some code is required here, as the exact code is left open.
  EXPECT_NE(error, kErrorSuccess);
  // An existing path counts as success only when it is a folder, so a file of that name must fail.
  EXPECT_FALSE(create_folder_path(at("f"), error));
}

TEST_F(FilesTest, DeleteFileRemovesReadOnlyFilesToo) {
  ASSERT_TRUE(bktest::write_file(at("ro.txt"), "x"));
  ASSERT_TRUE(set_read_only(at("ro.txt"), true, error));
  ASSERT_TRUE(delete_file(at("ro.txt"), error)) << error;
  EXPECT_FALSE(path_exists(at("ro.txt")));
  // The second delete shows that a missing file is an error and not a silent success.
  EXPECT_FALSE(delete_file(at("ro.txt"), error));
  EXPECT_EQ(error, kErrorFileNotFound);
}

TEST_F(FilesTest, DeleteTreeRemovesShiftJisTreesForGood) {
  ASSERT_TRUE(bktest::write_file(at("tree\\表\\ソ\\a.txt"), "1"));
  ASSERT_TRUE(bktest::write_file(at("tree\\表\\b.txt"), "2"));
  ASSERT_TRUE(bktest::write_file(at("tree\\c.txt"), "3"));
  ASSERT_TRUE(bktest::write_file(at("keep\\d.txt"), "4"));
  // One read-only file deep in the tree must not stop the delete halfway.
  ASSERT_TRUE(set_read_only(at("tree\\表\\b.txt"), true, error));
  ASSERT_TRUE(delete_tree(at("tree"), error)) << error;
  EXPECT_FALSE(path_exists(at("tree")));
  EXPECT_EQ(bktest::read_file(at("keep\\d.txt")), "4");
  EXPECT_FALSE(delete_tree(at("tree"), error)) << "nothing left to delete";
  EXPECT_TRUE(path_exists(at("keep\\d.txt")));
}

TEST_F(FilesTest, DeleteTreeRefusesADriveRootAndEveryPathThatClimbsOutOfTheNamedFolder) {
  ASSERT_TRUE(bktest::write_file(at("keep.txt"), "k"));
  ASSERT_TRUE(bktest::write_file(at("t\\x.txt"), "x"));
  // Windows reads a part of dots (and spaces) as the folder itself or its parent, so each
  // of these is the drive, the fresh folder or t itself, never a folder below it.
  // (Forms that would climb higher than the fresh folder are in the path parts test: a
  // failure here must not reach the drive.)
  const std::string refused[] = {
      "P:\\", "P:", "", at("t\\.."), at("t\\."), at("t/.."), at("t\\..."), at("t\\.. "),
      at("t\\. ."), at("t\\..\\t"),
  };
  // Both files are checked after each refusal with ASSERT, so the loop stops at the first damage
  // instead of trying further paths on a folder already hit.
  for (const std::string& path : refused) {
    EXPECT_FALSE(delete_tree(path, error)) << path;
    EXPECT_EQ(error, kErrorInvalidParameter) << path;
    ASSERT_EQ(bktest::read_file(at("keep.txt")), "k") << path;
    ASSERT_EQ(bktest::read_file(at("t\\x.txt")), "x") << path;
  }
  // The plain name is deleted at the end, which shows that the refusals came from the form of the
  // paths and not from something that held t.
  EXPECT_TRUE(delete_tree(at("t"), error)) << error;
  EXPECT_FALSE(path_exists(at("t")));
  EXPECT_EQ(bktest::read_file(at("keep.txt")), "k");
}

TEST_F(FilesTest, ReplaceFileTakesTheReplacementsPlace) {
  ASSERT_TRUE(bktest::write_file(at("new.tmp"), "new"));
  ASSERT_TRUE(replace_file(at("new.tmp"), at("目標.txt"), error)) << "target need not exist";
  EXPECT_EQ(bktest::read_file(at("目標.txt")), "new");
  ASSERT_TRUE(bktest::write_file(at("new.tmp"), "newer"));
  ASSERT_TRUE(replace_file(at("new.tmp"), at("目標.txt"), error)) << error;
  EXPECT_EQ(bktest::read_file(at("目標.txt")), "newer");
  EXPECT_FALSE(path_exists(at("new.tmp")));
  // The replacement was moved, not copied, so a second call finds no source. It must fail without
  // touching the target, which still reads "newer".
  EXPECT_FALSE(replace_file(at("new.tmp"), at("目標.txt"), error));
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_EQ(bktest::read_file(at("目標.txt")), "newer");
}

TEST_F(FilesTest, CopyOverReplacesTheTarget) {
  ASSERT_TRUE(bktest::write_file(at("原本.txt"), "T"));
  ASSERT_TRUE(bktest::write_file(at("list.ini"), "old content"));
  ASSERT_TRUE(copy_over(at("原本.txt"), at("list.ini"), error)) << error;
  EXPECT_EQ(bktest::read_file(at("list.ini")), "T");
  // A missing source must be noticed before the target is emptied, or the old content would be
  // lost.
  EXPECT_FALSE(copy_over(at("missing.txt"), at("list.ini"), error));
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_EQ(bktest::read_file(at("list.ini")), "T");

  // A template the user made read-only must not make every rewrite after it fail.
  ASSERT_TRUE(set_read_only(at("原本.txt"), true, error));
  ASSERT_TRUE(copy_over(at("原本.txt"), at("new.ini"), error)) << error;
  FileInfo info;
  ASSERT_TRUE(file_info(at("new.ini"), info, error));
  // The copy takes the content but not the read-only attribute, so the write that follows can
  // succeed.
  EXPECT_FALSE(info.read_only);
  ASSERT_TRUE(write_file(at("new.ini"), "rewritten", error)) << error;
  EXPECT_EQ(bktest::read_file(at("new.ini")), "rewritten");
  ASSERT_TRUE(copy_over(at("原本.txt"), at("new.ini"), error)) << "over its own earlier copy: " << error;
  EXPECT_EQ(bktest::read_file(at("new.ini")), "T");
}

TEST_F(FilesTest, RenamePathRefusesAnExistingTarget) {
  ASSERT_TRUE(bktest::write_file(at("a"), "a"));
  ASSERT_TRUE(bktest::write_file(at("b"), "b"));
  // The rename of POSIX replaces an existing file silently, so this refusal is part of the
  // contract on every platform and must not be left to the native call. Either of two codes is
  // accepted for it.
  EXPECT_FALSE(rename_path(at("a"), at("b"), error));
  EXPECT_TRUE(error == kErrorAlreadyExists || error == kErrorFileExists) << error;
  EXPECT_EQ(bktest::read_file(at("b")), "b");
  EXPECT_FALSE(rename_path(at("a"), at("no folder\\a"), error));
  EXPECT_EQ(error, kErrorPathNotFound);
  EXPECT_FALSE(rename_path(at("none"), at("c"), error));
  EXPECT_EQ(error, kErrorFileNotFound);
  ASSERT_TRUE(rename_path(at("a"), at("鏡"), error)) << error;
  EXPECT_EQ(bktest::read_file(at("鏡")), "a");
}

TEST_F(FilesTest, WriteReadAndAppendWholeFiles) {
  // The length is given because the literal holds a zero byte: without it the string would end
  // after "a". The six bytes also cover a line end and 0xFF, so any text translation would show.
  const std::string bytes("a\0b\r\n\xFF", 6);
  ASSERT_TRUE(write_file(at("w.bin"), bytes, error)) << error;
  std::string content;
  ASSERT_TRUE(read_file(at("w.bin"), content, error));
  EXPECT_EQ(content, bytes);
  // Five bytes replace six. A write that did not cut the file would leave the old 0xFF between
  // "short" and "+more".
  ASSERT_TRUE(write_file(at("w.bin"), "short", error));
  ASSERT_TRUE(append_file(at("w.bin"), "+more", error));
  // Appending to a file that does not exist creates it.
  ASSERT_TRUE(append_file(at("new.bin"), "first", error));
  EXPECT_EQ(bktest::read_file(at("w.bin")), "short+more");
  EXPECT_EQ(bktest::read_file(at("new.bin")), "first");
  EXPECT_FALSE(read_file(at("none.bin"), content, error));
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_FALSE(write_file(at("no\\such\\folder.bin"), "x", error));
  EXPECT_EQ(error, kErrorPathNotFound);
}

// A file holds a content only when every byte and the length agree, over several chunks.
TEST_F(FilesTest, FileHoldsOnlyTheSameBytesToTheLast) {
  std::string big(5u << 19, '\0');  // 2.5 MiB: more than one chunk of every layer's read
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  ASSERT_TRUE(bktest::write_file(at("big.bin"), big));
  ASSERT_TRUE(bktest::write_file(at("empty.bin"), ""));
  std::string last_differs = big;
  // Flipping the lowest bit keeps the length equal, so only a comparison that reads to the last
  // byte can tell the two apart.
  last_differs.back() ^= 1;
  std::string first_differs = big;
  first_differs.front() ^= 1;
  const struct {
    const char* file;
    std::string content;
    bool holds;
  } cases[] = {
      {"big.bin", big, true},
      {"big.bin", last_differs, false},
      {"big.bin", first_differs, false},
      {"big.bin", big.substr(0, big.size() - 1), false},
      {"big.bin", big + "x", false},
      {"empty.bin", "", true},
      {"empty.bin", "x", false},
      {"none.bin", "", false},
      {"", "", false},  // the folder itself
  };
  // The cases also separate an empty file from a missing one: empty content is held by empty.bin
  // but not by none.bin. Content one byte shorter or longer than the file must fail although all
  // shared bytes agree.
  for (const auto& c : cases) {
    EXPECT_EQ(file_holds(at(c.file), c.content), c.holds)
        << c.file << " with " << c.content.size() << " bytes";
  }
}

// Paths reach past the 260 characters of the ANSI functions: every operation takes them
// whole, a double-byte character and an escape counting once, up to the wide functions'
// 32,767 units.
TEST_F(FilesTest, PathsOf259To1000CharactersWorkInEveryOperation) {
  const std::string source = at("s.txt");
  ASSERT_TRUE(bktest::write_file(source, "data", bktest::kSomeTime));
  struct Case {
    const char* fill;  // one character, repeated after the test folder up to `chars`
    std::size_t chars;
  };
  const Case cases[] = {{"a", 259},   {"a", 260},   {"a", 261},   {"a", 400},
                        {"a", 1000},  {"表", 259},  {"表", 261},  {"表", 400},
                        {"?u00E9", 261}, {"?u00E9", 1000}};
  // Steps by char_length_at, so 表 counts once for its two bytes and ?u00E9 once for its six. Byte
  // counts would make the lengths in the cases wrong.
  const auto characters = [](const std::string& path) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < path.size(); i += bk::text::char_length_at(path, i)) ++n;
    return n;
  };
  for (const Case& c : cases) {
    // Folders of 40 characters: a native name takes at most 255 bytes.
    std::string path = root;
    // Adds a backslash, then 40 fill characters, and repeats every 41 steps. It stops one
    // character short of the goal, and the fill added after the loop ensures that the path ends in
    // a name and never in a backslash. For 259 the loop reaches 258 characters and the last fill
    // makes 259.
    for (std::size_t n = characters(root); n + 1 < c.chars; ++n) {
      path += (n - characters(root)) % 41 == 0 ? "\\" : c.fill;
    }
    path += c.fill;
    ASSERT_EQ(characters(path), c.chars);
    // The last byte of 表 is 0x5C, so a plain search for the backslash byte could cut inside a
    // character. The helpers skip such trail bytes.
    const std::string parent = path.substr(0, bk::text::last_backslash(path));
    // The search starts one byte after the backslash that follows root, so it finds the end of the
    // first folder below it.
    const std::string first_folder = path.substr(0, bk::text::next_backslash(path, root.size() + 1));
    SCOPED_TRACE(std::string(c.fill) + " " + std::to_string(c.chars));
    ASSERT_TRUE(create_folder_path(parent, error)) << error;
    ASSERT_TRUE(copy_file(source, path, {}, nullptr, error)) << error;
    FileInfo info;
    ASSERT_TRUE(file_info(path, info, error)) << error;
    EXPECT_EQ(info.size, 4u);
    // The copy carries the source's write time. It is checked before set_write_time and
    // append_file change it.
    EXPECT_EQ(info.write_time, bktest::kSomeTime);
    EXPECT_TRUE(set_write_time(path, bktest::kSomeTime + 1, error)) << error;
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(list_folder(parent, entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    // Parent and listed name must join to the very path used, which shows that the name came back
    // whole and in the same bytes.
    EXPECT_EQ(parent + "\\" + entries[0].name, path);
    EXPECT_TRUE(append_file(path, "+", error)) << error;
    std::string content;
    EXPECT_TRUE(read_file(path, content, error)) << error;
    EXPECT_EQ(content, "data+");
    // The new name is one character longer, so the 259 case also crosses to 260 within a single
    // call.
    ASSERT_TRUE(rename_path(path, path + "r", error)) << error;
    EXPECT_FALSE(path_exists(path));
    ASSERT_TRUE(delete_file(path + "r", error)) << error;
    EXPECT_FALSE(path_exists(path + "r"));
    // The path was freed by the rename, so the same length can now be tried as a folder, with a
    // read-only file two characters further down.
    ASSERT_TRUE(create_folder_path(path, error)) << error;
    ASSERT_TRUE(write_file(path + "\\x", "x", error)) << error;
    ASSERT_TRUE(set_read_only(path + "\\x", true, error)) << error;
    EXPECT_TRUE(delete_tree(path, error)) << error;
    EXPECT_FALSE(path_exists(path));
    EXPECT_TRUE(folder_exists(parent));
    // Removes the whole chain from its top, so that the next case starts with only s.txt in root.
    EXPECT_TRUE(delete_tree(first_folder, error)) << error;
    EXPECT_FALSE(path_exists(first_folder));
  }
  EXPECT_EQ(bktest::read_file(source), "data");
}

TEST_F(FilesTest, PathsPastTheWideFunctionsLimitAreRefusedAsTooLong) {
  // Each round adds 41 bytes, and the loop ends at 33000 or more, beyond the limit of 32,767
  // units. The folders are never created: both calls must refuse by length and not report a
  // missing path.
  std::string path = root;
  while (path.size() < 33000) path += "\\" + std::string(40, 'a');
  FileInfo info;
  EXPECT_FALSE(file_info(path, info, error));
  EXPECT_EQ(error, kErrorFilenameTooLong);
  EXPECT_FALSE(write_file(path, "x", error));
  EXPECT_EQ(error, kErrorFilenameTooLong);
}

// Names with characters that code page 932 has no form for are files of their own under
// their escaped names: created, listed, copied, renamed and deleted as themselves, never
// taken for the file of a look-alike name.
TEST_F(FilesTest, NamesWithoutACodePage932FormAreFilesOfTheirOwn) {
  const std::string names[] = {"Caf?u00E9.txt", "Cafe.txt",   "x?U01F600.txt", "x?U01F601.txt",
                               "?U020BB7野家.txt", "?uD55C?uAE00.txt", "a?u301Cb", "a?uFF5Eb",
                               "予定表", "①髙﨑"};
  std::vector<std::string> created;
  for (const std::string& name : names) {
    // The wave dash and the full-width tilde: one of the two has a CP932 form, and that
    // one's escape names no file.
    ErrorCode probe = 0;
    // Each file holds its own name as content, so two names that landed on one file would show up
    // as a wrong content later.
    if (!write_file(at(name), name, probe)) {
      EXPECT_EQ(probe, kErrorInvalidName) << name;
      continue;
    }
    created.push_back(name);
  }
  // At most one name may have been refused, namely one of the wave dash and full-width tilde pair.
  EXPECT_GE(created.size(), std::size(names) - 1);
  std::vector<FolderEntry> entries;
  // The listing is taken before folder c is created, otherwise c would be an entry that expected
  // does not have.
  ASSERT_TRUE(list_folder(root, entries, error)) << error;
  ASSERT_TRUE(create_folder_path(at("c"), error)) << error;
  std::vector<std::string> listed;
  for (const FolderEntry& e : entries) listed.push_back(e.name);
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = created;
  std::sort(expected.begin(), expected.end());
  // Both lists are sorted, so only the names count. A name listed in another form than it was
  // created under fails here.
  EXPECT_EQ(listed, expected);
  for (const std::string& name : created) {
    EXPECT_EQ(bktest::read_file(at(name)), name) << name;
    FileInfo info;
    ASSERT_TRUE(file_info(at(name), info, error)) << name;
    EXPECT_EQ(info.size, name.size()) << name;
    EXPECT_FALSE(info.is_folder);
    EXPECT_FALSE(info.is_link);
    ASSERT_TRUE(copy_file(at(name), at("c\\" + name), {}, nullptr, error)) << name << " " << error;
    EXPECT_EQ(bktest::read_file(at("c\\" + name)), name) << name;
  }
  // Deleting one leaves its look-alike.
  ASSERT_TRUE(delete_file(at("Caf?u00E9.txt"), error)) << error;
  EXPECT_FALSE(path_exists(at("Caf?u00E9.txt")));
  EXPECT_EQ(bktest::read_file(at("Cafe.txt")), "Cafe.txt");
  // The file moves from one escaped name to another, and its content still shows where it came
  // from. The neighbour ?U01F601, one code point away, must stay as it was.
  ASSERT_TRUE(rename_path(at("x?U01F600.txt"), at("?uD55C.txt"), error)) << error;
  EXPECT_EQ(bktest::read_file(at("?uD55C.txt")), "x?U01F600.txt");
  EXPECT_EQ(bktest::read_file(at("x?U01F601.txt")), "x?U01F601.txt");
  ASSERT_TRUE(create_folder_path(at("?uD55C\\?U01F600"), error)) << error;
  ASSERT_TRUE(write_file(at("?uD55C\\?U01F600\\?u00E9"), "deep", error)) << error;
  // The folder ?uD55C and the file ?uD55C.txt share a beginning. Deleting the tree must take the
  // folder with its escaped contents and leave the file.
  ASSERT_TRUE(delete_tree(at("?uD55C"), error)) << error;
  EXPECT_FALSE(path_exists(at("?uD55C")));
  EXPECT_EQ(bktest::read_file(at("?uD55C.txt")), "x?U01F600.txt");
  ASSERT_TRUE(delete_tree(at("c"), error)) << error;
  EXPECT_EQ(bktest::read_file(at("Cafe.txt")), "Cafe.txt");
}

TEST_F(FilesTest, AQuestionMarkThatStartsNoEscapeNamesNoFile) {
  ASSERT_TRUE(bktest::write_file(at("a"), "a"));
  // In order: a mark with no escape after it, lower-case hex digits, the escape of a plain letter
  // that has its own form, escaped slashes that would otherwise become separators around dots, and
  // two surrogate halves in place of the single form ?U01F600.
  const char* refused[] = {"a?", "?u00e9", "?u0041", "?u002F..?u002F..", "?uD83D?uDE00"};
  for (const char* name : refused) {
    FileInfo info;
    EXPECT_FALSE(file_info(at(name), info, error)) << name;
    EXPECT_EQ(error, kErrorInvalidName) << name;
    EXPECT_FALSE(write_file(at(name), "x", error)) << name;
    EXPECT_EQ(error, kErrorInvalidName) << name;
    EXPECT_FALSE(delete_file(at(name), error)) << name;
    EXPECT_FALSE(delete_tree(at(name), error)) << name;
    EXPECT_FALSE(path_exists(at(name))) << name;
  }
  // The refused writes must not have created a file under some similar name, so the folder still
  // holds just a.
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder(root, entries, error));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(bktest::read_file(at("a")), "a");
}

TEST(FilesDrives, LetterWithoutFolderDoesNotAnswer) {
  TestDrives drives;
  const std::string path = TestDrives::root(TestDrives::kUnmappedLetter) + "a.txt";
  ErrorCode error = 0;
  FileInfo info;
  // Windows answers 3 for a missing drive, Wine 2 for a file on it.
  EXPECT_FALSE(file_info(path, info, error));
  EXPECT_TRUE(error == kErrorPathNotFound || error == kErrorFileNotFound) << error;
  // The test helper fails on this letter too, so the refusals do not depend on one operation
  // alone.
  EXPECT_FALSE(bktest::write_file(path, "x"));
  EXPECT_FALSE(create_folder_path(TestDrives::root(TestDrives::kUnmappedLetter) + "d", error));
  EXPECT_TRUE(error == kErrorPathNotFound || error == kErrorFileNotFound) << error;
  std::vector<FolderEntry> entries;
  EXPECT_FALSE(list_folder(TestDrives::root(TestDrives::kUnmappedLetter), entries, error));
}

TEST(FilesFullDrive, WritingPastTheEndFailsWithDiskFull) {
  TestDrives drives;
  BKTEST_REQUIRE_SMALL_DRIVE(drives, 'T');
  const std::string folder = drives.fresh_folder('T');
  ErrorCode error = 0;
  // The content is 9 MiB, more than the small drive can take, so the write runs out of room
  // partway.
  EXPECT_FALSE(write_file(folder + "\\full.bin", std::string(9u << 20, 'z'), error));
  EXPECT_EQ(error, kErrorDiskFull);
  // This relies on the failed write leaving less than 1 MiB free: appending to the file must then
  // hit the same limit.
  EXPECT_FALSE(append_file(folder + "\\full.bin", std::string(1u << 20, 'z'), error));
  EXPECT_EQ(error, kErrorDiskFull);
}

TEST(FilesRelative, RelativePathsStartInTheProgramFolder) {
  // This object must exist before the first relative path is used, and the results are read
  // through its absolute path to prove where they landed.
  bktest::ProgramFolder program;
  ErrorCode error = 0;
  ASSERT_TRUE(write_file("BkList\\ToDrive.txt", "*\n", error)) << error;
  EXPECT_EQ(bktest::read_file(program.bklist() + "\\ToDrive.txt"), "*\n");
  ASSERT_TRUE(create_folder_path("BkList\\表\\ソ", error)) << error;
  EXPECT_TRUE(folder_exists(program.bklist() + "\\表\\ソ"));
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder("BkList", entries, error));
  // The two entries are ToDrive.txt and 表. The nested ソ is not listed, since a listing covers one
  // level.
  EXPECT_EQ(entries.size(), 2u);
}

}  // namespace
