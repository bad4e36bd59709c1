// The native layer's boundary: drive letters to folders, CP932 names to UTF-8 and back.
#include "platform/drive_map_posix.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <set>

#include "platform/code_page_posix.h"
#include "platform/errno_posix.h"
#include "platform/files.h"
#include "platform/name_conversion_cases.h"
#include "platform/volumes.h"
#include "support/fixture_files.h"
#include "support/native_path_posix.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;
using bktest::TestDrives;

using bktest::native_of;

TEST(DriveMap, DrivePathsLandInTheLettersFolderAsUtf8) {
  TestDrives drives;
  const std::string folder = mapped_drive_folder('P');
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(native_of("P:\\鏡\\a.txt"), folder + u8"/\u93e1/a.txt");
  EXPECT_EQ(native_of("p:\\表\\ソ"), folder + u8"/\u8868/\u30bd") << "trail byte 5C is no separator";
  EXPECT_EQ(native_of("P:\\"), folder);
  EXPECT_EQ(native_of("P:"), folder);
  EXPECT_EQ(native_of("BkList\\ToDrive.txt"), "BkList/ToDrive.txt");
}

TEST(DriveMap, RefusedPaths) {
  TestDrives drives;
  struct Case { std::string path; ErrorCode error; };
  const Case cases[] = {
      {"X:\\a.txt", kErrorPathNotFound},
      {"", kErrorPathNotFound},
      {"\\\\server\\share", kErrorPathNotFound},
      {"P:\\bad\x81", kErrorInvalidName},        // a lead byte without its trail byte
      {"P:\\a?b", kErrorInvalidName},
      {"P:\\a*", kErrorInvalidName},
      {"P:\\a:b", kErrorInvalidName},
  };
  for (const Case& c : cases) {
    std::string native;
    ErrorCode error = 0;
    EXPECT_FALSE(to_native_path(c.path, native, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

TEST(DriveMap, ListedNamesOpenAgainUnderTheSameBytes) {
  TestDrives drives;
  const std::string folder = drives.fresh_folder('P');
  const std::string native = native_of(folder);
  // Native names are UTF-8 (u8 literals: the others are compiled to CP932): Japanese, the
  // wave dash that CP932 has no own code for, a native backslash, an emoji, a '?', a byte
  // that is not UTF-8. Every one is listed under bytes that open it again, and no two alike.
  const char* made[] = {u8"\u93e1.txt", u8"\u8868\u30bd", u8"a\u301cb", "x\\y",
                        u8"\U0001F600", "a?b", "bad\xFF", u8"Caf\u00e9", "Cafe"};
  for (const char* name : made) {
    std::FILE* f = std::fopen((native + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fputs(name, f);
    std::fclose(f);
  }
  std::vector<FolderEntry> entries;
  ErrorCode error = 0;
  ASSERT_TRUE(list_folder(folder, entries, error));
  ASSERT_EQ(entries.size(), std::size(made));
  std::set<std::string> names;
  for (const FolderEntry& e : entries) {
    const std::string path = folder + "\\" + e.name;
    std::string content;
    ASSERT_TRUE(read_file(path, content, error)) << e.name << " " << error;
    std::string utf8;
    ASSERT_TRUE(cp932_to_utf8(e.name, utf8)) << e.name;
    EXPECT_EQ(content, utf8) << "the file of its own name";
    names.insert(e.name);
  }
  EXPECT_EQ(names.size(), std::size(made));
  EXPECT_EQ(names.count("Caf?u00E9"), 1u);
  EXPECT_EQ(names.count("a?u003Fb"), 1u);
  EXPECT_EQ(names.count("鏡.txt"), 1u);
}

TEST(DriveMap, EscapedNamesAreTheirCharactersOnTheDisk) {
  TestDrives drives;
  const std::string folder = drives.fresh_folder('P');
  EXPECT_EQ(native_of(folder + "\\Caf?u00E9\\x?U01F600.txt"),
            native_of(folder) + u8"/Caf\u00e9/x\U0001F600.txt");
  EXPECT_EQ(native_of(folder + "\\a?u005Cb"), native_of(folder) + "/a\\b");
  for (const char* name : bktest::kMalformedNames) {
    std::string native;
    ErrorCode error = 0;
    EXPECT_FALSE(to_native_path(folder + "\\" + name, native, error)) << name;
    EXPECT_EQ(error, kErrorInvalidName) << name;
  }
}

TEST(DriveMap, CodePageRoundTripsEveryListedForm) {
  // The NEC and IBM rows hold the same characters twice; the listed form is the one
  // that converts back to the same name.
  const std::string twice = "\xED\x40";  // 纊 in the NEC-selected IBM rows
  std::string utf8;
  ASSERT_TRUE(cp932_to_utf8(twice, utf8));
  const std::string listed = utf8_to_cp932(utf8);
  std::string again;
  ASSERT_TRUE(cp932_to_utf8(listed, again));
  EXPECT_EQ(again, utf8);
  EXPECT_EQ(utf8_to_cp932(u8"\u8868"), "表");
  EXPECT_EQ(utf8_to_cp932("\\"), "?u005C");
  // Every ASCII character is itself both ways (the tilde too) but the two a CP932 name
  // cannot hold as themselves: the mark '?' and the native backslash.
  for (int c = 1; c < 0x80; ++c) {
    const std::string one(1, static_cast<char>(c));
    // A CP932 backslash is a separator, the same byte natively; a '?' alone is no name.
    EXPECT_EQ(cp932_to_utf8(one, utf8), c != '?') << c;
    if (c != '?') {
      EXPECT_EQ(utf8, one) << c;
    }
    EXPECT_EQ(utf8_to_cp932(one), c == '\\' ? "?u005C" : c == '?' ? "?u003F" : one) << c;
  }
  EXPECT_EQ(utf8_to_cp932(u8"a\\b~"), "a?u005Cb~");
  // "~表": the trail byte 0x5C stays in its character.
  ASSERT_TRUE(cp932_to_utf8("~\x95\x5C", utf8));
  EXPECT_EQ(utf8, u8"~\u8868");
}

TEST(DriveMap, MappedFolderThatIsGoneIsNotReady) {
  TestDrives drives;
  const std::string previous = mapped_drive_folder('R');
  map_drive('R', previous + "/gone");
  DriveSpace space;
  ErrorCode error = 0;
  EXPECT_FALSE(drive_space("R:\\", space, error));
  EXPECT_EQ(error, kErrorNotReady);
  map_drive('R', previous);
}

TEST(DriveMap, LabelIsConvertedToCodePage932) {
  TestDrives drives;
  const std::string folder = mapped_drive_folder('Q');
  std::FILE* f = std::fopen((folder + "/.windows-label").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(u8"\u30d0\u30c3\u30af\u30a2\u30c3\u30d7\r\nsecond line\n", f);
  std::fclose(f);
  VolumeInfo info;
  ErrorCode error = 0;
  ASSERT_TRUE(volume_info("Q:\\", info, error));
  EXPECT_EQ(info.label, "バックアップ");
}

TEST(ErrnoMapping, CommonErrnoValuesGiveWin32Codes) {
  TestDrives drives;
  const std::string folder = mapped_drive_folder('P');
  struct Case { int err; std::string path; ErrorCode code; };
  const Case cases[] = {
      {ENOENT, folder + "/missing", kErrorFileNotFound},
      {ENOENT, folder + "/no/missing", kErrorPathNotFound},
      {EACCES, folder, kErrorAccessDenied},
      {ENOSPC, folder, kErrorDiskFull},
      {EEXIST, folder, kErrorAlreadyExists},
      {ENOTEMPTY, folder, kErrorDirNotEmpty},
      {EFBIG, folder, kErrorFileTooLarge},
      {EROFS, folder, kErrorWriteProtect},
  };
  for (const Case& c : cases) EXPECT_EQ(error_from_errno(c.err, c.path), c.code) << c.err;
}

}  // namespace
