// What the Win32 copy gives its copy's attributes: the source's read-only, hidden, system
// and archive bits exactly, whether the copy is new, replaces a copy with other attributes
// or replaces a read-only hidden one.
#include "platform/copy.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/wide_names_win32.h"
#include "support/fixture_files.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;

// Sets attribute bits on a source file and, in some cases, on an older copy, runs copy_file and
// compares the four carried bits and the content of the result. A second test copies files around
// 1 MiB and checks content and progress. Attribute reads pass through this mask, so bits the file
// system adds by itself cannot disturb a comparison, and FILE_ATTRIBUTE_NORMAL, which lies outside
// it, reads as 0.
constexpr DWORD kCarried =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// A failed conversion is reported with EXPECT, since ASSERT cannot be used in a function that
// returns a value. The caller then goes on with whatever result holds.
std::wstring wide(const std::string& path) {
  std::wstring result;
  ErrorCode error = 0;
  EXPECT_TRUE(to_wide_path(path, result, error)) << path;
  return result;
}

// INVALID_FILE_ATTRIBUTES has every bit set, so after the mask a failed read would look like a
// file with all four bits. The check before the mask keeps that from passing unnoticed.
DWORD carried_attributes(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
  return attributes & kCarried;
}

// A failing ASSERT leaves only this helper, and the calling test runs on.
void set_attributes(const std::string& path, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesW(wide(path).c_str(), attributes)) << path;
}

TEST(CopyAttributes, CopyHasTheSourcesBitsWhateverWasThereBefore) {
  bktest::TestDrives drives;
  const std::string source = drives.fresh_folder('P');
  const std::string target = drives.fresh_folder('Q');
  struct Case {
    const char* name;
    DWORD source_bits;
    DWORD old_copy_bits;  // 0: no old copy
  };
  const Case cases[] = {
      {"archive only, new", FILE_ATTRIBUTE_ARCHIVE, 0},
      {"archive only over a read-only hidden copy", FILE_ATTRIBUTE_ARCHIVE,
       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {"archive only over a system copy", FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_SYSTEM},
      {"read-only, new", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, 0},
      {"hidden system over a plain copy", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
       FILE_ATTRIBUTE_ARCHIVE},
      {"no bit, new", FILE_ATTRIBUTE_NORMAL, 0},
      {"no bit over an archive copy", FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_ARCHIVE},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own name, \f1.txt, \f2.txt and so on, so no case finds a copy left by an
    // earlier one.
    const std::string name = "\\f" + std::to_string(++n) + ".txt";
    ASSERT_TRUE(bktest::write_file(source + name, "content"));
    set_attributes(source + name, c.source_bits);
    // The expectation is read back from the source rather than taken from source_bits, so
    // FILE_ATTRIBUTE_NORMAL becomes 0, the value the copy gives when it has none of the four bits.
    const DWORD expected = carried_attributes(source + name);
    if (c.old_copy_bits != 0) {
      // The old copy is 16 bytes and the new content 7, so a copy that failed to shorten the
      // target would show in the content check. The bits go on after the write, because a
      // read-only file could not be written.
      ASSERT_TRUE(bktest::write_file(target + name, "old copy, longer"));
      set_attributes(target + name, c.old_copy_bits);
    }
    ErrorCode error = 0;
    ASSERT_TRUE(copy_file(source + name, target + name, {}, nullptr, error)) << error;
    EXPECT_EQ(carried_attributes(target + name), expected);
    EXPECT_EQ(bktest::read_file(target + name), "content");
    // Windows refuses to delete a read-only file, so both files lose their bits before the folders
    // are cleared away.
    set_attributes(source + name, FILE_ATTRIBUTE_NORMAL);
    set_attributes(target + name, FILE_ATTRIBUTE_NORMAL);
  }
}

// Sizes at and around the chunk size end where the source ends (no byte more or less).
TEST(CopyAttributes, CopiesOfSizesAroundTheChunkAreWhole) {
  bktest::TestDrives drives;
  const std::string source = drives.fresh_folder('P');
  const std::string target = drives.fresh_folder('Q');
  for (const std::size_t size : {std::size_t{1}, std::size_t{(1u << 20) - 1}, std::size_t{1u << 20},
                                 std::size_t{(1u << 20) + 1}, std::size_t{2u << 20}}) {
    std::string content(size, '\0');
    // The i * 7 part alone repeats every 256 bytes. Adding i / 251 shifts it along the file: byte
    // 0 is 0 but byte 1048576 is 81, so a chunk written twice or in the wrong place changes the
    // content.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const std::string name = "\\s" + std::to_string(size);
    ASSERT_TRUE(bktest::write_file(source + name, content));
    ErrorCode error = 0;
    std::uint64_t last = 0;
    ASSERT_TRUE(copy_file(source + name, target + name,
                          [&](std::uint64_t, std::uint64_t done) { last = done; }, nullptr, error))
        << error;
    // The last progress report must name the full size. As last starts at 0 and the smallest size
    // is 1, a copy that never reports fails here too.
    EXPECT_EQ(last, size);
    EXPECT_EQ(bktest::read_file(target + name), content) << size;
  }
}

}  // namespace
