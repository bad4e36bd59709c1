// The Win32 layer's one conversion: CP932 with escapes <-> UTF-16, exact both ways, and the
// \\?\ form of long paths; checked against the system's own tables and real files.
#include "platform/wide_names_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/name_conversion_cases.h"
#include "platform/open_file.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;

// The length -1 makes both calls count the terminating null, so "abc" gives n = 4 and the last
// resize trims the string to 3. The input must be valid UTF-8: with MB_ERR_INVALID_CHARS a bad
// sequence makes the call return 0, and the sizes below need n to be at least 1.
std::wstring from_utf8(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide.data(), n);
  wide.resize(static_cast<std::size_t>(n - 1));
  return wide;
}

TEST(WideNames, TableOfNamesBothWays) {
  for (const bktest::NameCase& c : bktest::kNameCases) {
    const std::wstring wide = from_utf8(c.utf8);
    EXPECT_EQ(from_wide(wide), c.cp932) << c.utf8;
    std::wstring back;
    EXPECT_TRUE(to_wide(c.cp932, back)) << c.cp932;
    EXPECT_EQ(back, wide) << c.cp932;
  }
}

TEST(WideNames, WaveDashAndFullWidthTildeAreTwoNames) {
  // The system's table gives 81 60 to one of them; the other has no exact form.
  const std::string wave = from_wide(L"a\u301c");
  const std::string tilde = from_wide(L"a\uff5e");
  EXPECT_NE(wave, tilde);
  // `!=` between the two comparisons works as an exclusive or: exactly one of the names gets 81
  // 60, and the test does not fix which. The round trips below then hold for either choice.
  EXPECT_TRUE((wave == "a\x81\x60") != (tilde == "a\x81\x60")) << wave << " " << tilde;
  std::wstring back;
  ASSERT_TRUE(to_wide(wave, back));
  EXPECT_EQ(back, L"a\u301c");
  ASSERT_TRUE(to_wide(tilde, back));
  EXPECT_EQ(back, L"a\uff5e");
}

TEST(WideNames, MalformedEscapesAndBytesNameNoFile) {
  for (const char* name : bktest::kMalformedNames) {
    // Filled beforehand, so the check below proves that a failed conversion clears its output.
    std::wstring wide = L"left";
    EXPECT_FALSE(to_wide(name, wide)) << name;
    EXPECT_TRUE(wide.empty()) << name;
  }
  std::wstring wide;
  // No escape can make a separator here, and bytes outside code page 932 are refused.
  EXPECT_FALSE(to_wide("?u005C..", wide));
  EXPECT_FALSE(to_wide("\x85\x40", wide)) << "an unassigned code";
  EXPECT_FALSE(to_wide("a\x81", wide)) << "a lone lead byte";
  // What Windows names cannot hold still converts exactly: the mark, lone surrogates.
  EXPECT_EQ(from_wide(L"a?b"), "a?u003Fb");
  ASSERT_TRUE(to_wide("a?u003Fb", wide));
  EXPECT_EQ(wide, L"a?b");
  EXPECT_EQ(from_wide(std::wstring(1, static_cast<wchar_t>(0xD800))), "?uD800");
  // Low half before high half, so the two units form no pair and each gets its own escape. In the
  // order D83D DE00 they would be one character, written ?U01F600.
  EXPECT_EQ(from_wide(std::wstring{static_cast<wchar_t>(0xDE00), static_cast<wchar_t>(0xD83D)}),
            "?uDE00?uD83D");
  ASSERT_TRUE(to_wide("?uDE00?uD83D", wide));
  EXPECT_EQ(wide, (std::wstring{static_cast<wchar_t>(0xDE00), static_cast<wchar_t>(0xD83D)}));
  // The display form yields text even for a name that to_wide refuses: a stray '?' is kept as it
  // is, while a valid escape is still decoded.
  EXPECT_EQ(to_wide_for_display("a?b"), L"a?b");
  EXPECT_EQ(to_wide_for_display("Caf?u00E9"), L"Caf\u00e9");
}

// The two lengths pin the switch: 3 + 244 = 247 units stay as they are, 3 + 245 = 248 get the
// prefix.
TEST(WideNames, LongPathsTakeTheLongFormNormalised) {
  std::wstring wide;
  ErrorCode error = 0;
  const std::string short_path = "P:\\" + std::string(244, 'a');  // 247 units
  ASSERT_TRUE(to_wide_path(short_path, wide, error));
  EXPECT_EQ(wide, L"P:\\" + std::wstring(244, L'a'));
  const std::string long_path = "P:\\" + std::string(245, 'a');  // 248 units
  ASSERT_TRUE(to_wide_path(long_path, wide, error));
  EXPECT_EQ(wide, L"\\\\?\\P:\\" + std::wstring(245, L'a'));
  ASSERT_TRUE(to_wide_path("P:\\x\\..\\y/z\\" + std::string(300, 'b'), wide, error));
  EXPECT_EQ(wide, L"\\\\?\\P:\\y\\z\\" + std::wstring(300, L'b'));
  ASSERT_TRUE(to_wide_path("\\\\server\\share\\" + std::string(300, 'c'), wide, error));
  EXPECT_EQ(wide, L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'c'));
  // The escape is decoded in the long form too, here to a surrogate pair.
  ASSERT_TRUE(to_wide_path("P:\\?U01F600" + std::string(300, 'd'), wide, error));
  EXPECT_EQ(wide, L"\\\\?\\P:\\\U0001F600" + std::wstring(300, L'd'));
  ASSERT_TRUE(to_wide_path("BkList\\ToDrive.txt", wide, error));
  EXPECT_EQ(wide, L"BkList\\ToDrive.txt") << "a short relative path goes as it is";
  EXPECT_FALSE(to_wide_path("P:\\a?b", wide, error));
  EXPECT_EQ(error, kErrorInvalidName);
}

// The escaped name is the real character on the disk: the system lists "Café.txt", and a
// name the system lists is read back under its escaped bytes.
TEST(WideNames, EscapedNamesAreTheirCharactersOnTheDisk) {
  bktest::TestDrives drives;
  const std::string root = drives.fresh_folder('P');
  ErrorCode error = 0;
  ASSERT_TRUE(write_file(root + "\\Caf?u00E9 x?U01F600.txt", "1", error)) << error;
  std::wstring folder;
  ASSERT_TRUE(to_wide(root, folder));
  WIN32_FIND_DATAW data;
  // Reads only the first match, which is enough while the fresh folder holds a single file.
  HANDLE find = FindFirstFileW((folder + L"\\*.txt").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::wstring(data.cFileName), L"Caf\u00e9 x\U0001F600.txt");
  FindClose(find);
  // Made with the system's own call, so the listing has to escape a name the layer did not write.
  // It mixes Hangul, both tildes and a sharp s.
  const std::wstring made = folder + L"\\\ud55c\uae00 \u301c\uff5e \u00df.txt";
  HANDLE file = CreateFileW(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Share mode 0 keeps others from opening the file while this handle lives, so it is closed
  // before the layer looks at the folder.
  CloseHandle(file);
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(list_folder(root, entries, error));
  ASSERT_EQ(entries.size(), 2u);
  for (const FolderEntry& e : entries) {
    FileInfo info;
    // The listed bytes go straight back in as a path: a name that did not convert back exactly
    // would not be found.
    EXPECT_TRUE(file_info(root + "\\" + e.name, info, error)) << e.name;
    std::wstring wide;
    ASSERT_TRUE(to_wide(e.name, wide));
    EXPECT_TRUE(wide == L"Caf\u00e9 x\U0001F600.txt" || wide == L"\ud55c\uae00 \u301c\uff5e \u00df.txt")
        << e.name;
  }
}

// The appending handle of the error report takes the same names and long paths.
TEST(WideNames, AnAppendedFileTakesEscapedNamesAndLongPaths) {
  bktest::TestDrives drives;
  const std::string root = drives.fresh_folder('P');
  ErrorCode error = 0;
  // The two folder names and their separators take 242 units and the file name below adds 6, so
  // the path passes 247 whatever the length of `root`. Each part alone stays within the usual
  // limit of 255.
  const std::string deep = root + "\\" + std::string(120, 'd') + "\\" + std::string(120, 'e');
  ASSERT_TRUE(create_folder_path(deep, error)) << error;
  for (const std::string& path : {root + "\\Caf?u00E9 ?U01F600.txt", deep + "\\?uD55C.txt"}) {
    AppendingFile file;
    ASSERT_TRUE(file.open(path, error)) << path << " " << error;
    ASSERT_TRUE(file.append("one\n", error));
    // The second write must land after the first, which the content check below shows.
    ASSERT_TRUE(file.append("two\n", error));
    file.close();
    std::string content;
    ASSERT_TRUE(read_file(path, content, error)) << error;
    EXPECT_EQ(content, "one\ntwo\n");
  }
  std::wstring folder;
  ASSERT_TRUE(to_wide(root, folder));
  WIN32_FIND_DATAW data;
  // The search does not enter subfolders, so of the two files only the one directly in `root` can
  // match.
  HANDLE find = FindFirstFileW((folder + L"\\*.txt").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::wstring(data.cFileName), L"Caf\u00e9 \U0001F600.txt");
  FindClose(find);
  AppendingFile refused;
  // A malformed name is refused at open, with the same error code as to_wide_path gives.
  EXPECT_FALSE(refused.open(root + "\\a?b", error));
  EXPECT_EQ(error, kErrorInvalidName);
}

}  // namespace
