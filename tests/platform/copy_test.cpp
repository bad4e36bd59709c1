// Contract of the chunked copy: progress, cancel, clean-up and what the copy carries.
#include "platform/copy.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files.h"
#include "support/fixture_files.h"
#include "support/test_drives.h"

namespace {

using namespace bk::platform;
using bktest::TestDrives;

// Runs copy_file on real folders and checks what it leaves behind: the target's bytes, write time
// and read-only bit, the error code and the progress calls. Tests write a source on drive P, copy
// it to Q or to the small drive S, and read the result back. The callback is both probe and
// trigger: it records a Report per call, counts calls, or raises the cancel flag in the middle of
// a copy.
struct Report {
  std::uint64_t total;
  std::uint64_t transferred;
};

class CopyTest : public ::testing::Test {
 protected:
  // Declared first because the initializers of source and target call it, and members are built in
  // declaration order.
  TestDrives drives;
  std::string source = drives.fresh_folder('P');
  std::string target = drives.fresh_folder('Q');
  ErrorCode error = 0;

  // A repeatable pattern in which misplaced chunks show. i * 131 alone repeats every 256 bytes, so
  // chunks of a round size would look alike; i / 977 shifts it by one every 977 bytes. Bytes 976
  // and 977 are 112 and 244 (243 without the shift), and a byte 1 MiB further on differs by 49 or
  // 50.
  static std::string bytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    return s;
  }
};

TEST_F(CopyTest, ReportsBeforeTheFirstChunkAndAfterEachWithRightTotals) {
  const std::string content = bytes((5u << 20) / 2 + 123);  // 2.5 MiB and a bit: three chunks
  ASSERT_TRUE(bktest::write_file(source + "\\表.bin", content));
  std::vector<Report> reports;
  bool cancel = false;
  ASSERT_TRUE(copy_file(source + "\\表.bin", target + "\\表.bin",
                        [&](std::uint64_t t, std::uint64_t d) { reports.push_back({t, d}); },
                        &cancel, error))
      << error;
  EXPECT_EQ(bktest::read_file(target + "\\表.bin"), content);
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports.front().transferred, 0u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].total, content.size());
    if (i > 0) {
      // Strictly greater, because a repeated count would be a report without progress. The counts
      // must climb from 0 to content.size(), here 2621563.
      EXPECT_GT(reports[i].transferred, reports[i - 1].transferred);
    }
  }
  EXPECT_EQ(reports.back().transferred, content.size());
}

TEST_F(CopyTest, EmptyFileReportsOnceAndCopies) {
  ASSERT_TRUE(bktest::write_file(source + "\\empty", ""));
  int calls = 0;
  ASSERT_TRUE(copy_file(source + "\\empty", target + "\\empty",
                        [&](std::uint64_t t, std::uint64_t d) {
                          ++calls;
                          EXPECT_EQ(t, 0u);
                          EXPECT_EQ(d, 0u);
                        },
                        nullptr, error));
  // The report before the first chunk and the final one fall together here: 0 of 0 is already
  // complete, so a second call would only repeat it.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(bktest::exists(target + "\\empty"));
}

TEST_F(CopyTest, CancelStopsRemovesThePartialFileAndSaysAborted) {
  const std::string content = bytes(3u << 20);
  ASSERT_TRUE(bktest::write_file(source + "\\big.bin", content));
  struct Case { const char* name; int cancel_at_call; };
  const Case cases[] = {{"before the first chunk", 1}, {"after the first chunk", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool cancel = false;
    int calls = 0;
    EXPECT_FALSE(copy_file(source + "\\big.bin", target + "\\big.bin",
                           [&](std::uint64_t, std::uint64_t) {
                             // Call 1 comes before any chunk and call 2 after the first, so the
                             // flag goes up inside the copy while part of the 3 MiB is still to be
                             // copied.
                             if (++calls == c.cancel_at_call) cancel = true;
                           },
                           &cancel, error));
    EXPECT_EQ(error, kErrorRequestAborted);
    EXPECT_EQ(calls, c.cancel_at_call) << "no chunk after the cancel";
    // This also gives the second case a target folder without an old file.
    EXPECT_FALSE(bktest::exists(target + "\\big.bin"));
  }
}

TEST_F(CopyTest, CopyCarriesWriteTimeAndReadOnly) {
  ASSERT_TRUE(bktest::write_file(source + "\\ro.txt", "keep", bktest::kSomeTime));
  ASSERT_TRUE(set_read_only(source + "\\ro.txt", true, error)) << error;
  ASSERT_TRUE(copy_file(source + "\\ro.txt", target + "\\ro.txt", {}, nullptr, error)) << error;
  FileInfo info;
  ASSERT_TRUE(file_info(target + "\\ro.txt", info, error));
  EXPECT_EQ(info.write_time, bktest::kSomeTime);
  EXPECT_TRUE(info.read_only);
  EXPECT_EQ(info.size, 4u);

  // The next update of a read-only copy must not be refused by the copy's own attribute.
  ASSERT_TRUE(set_read_only(source + "\\ro.txt", false, error));
  // The source is writable again, but the target still has the bit from the first copy. New
  // content and a later time tell a real update from a skipped one.
  ASSERT_TRUE(bktest::write_file(source + "\\ro.txt", "changed", bktest::kSomeTime + 10000000));
  ASSERT_TRUE(copy_file(source + "\\ro.txt", target + "\\ro.txt", {}, nullptr, error)) << error;
  ASSERT_TRUE(file_info(target + "\\ro.txt", info, error));
  EXPECT_FALSE(info.read_only);
  EXPECT_EQ(info.write_time, bktest::kSomeTime + 10000000);
  EXPECT_EQ(bktest::read_file(target + "\\ro.txt"), "changed");

  ASSERT_TRUE(set_read_only(target + "\\ro.txt", true, error));
  ASSERT_TRUE(delete_file(target + "\\ro.txt", error)) << "read-only files delete too: " << error;
  EXPECT_FALSE(bktest::exists(target + "\\ro.txt"));
}

TEST_F(CopyTest, ReplacesAnExistingCopy) {
  ASSERT_TRUE(bktest::write_file(source + "\\a.txt", "new"));
  // 14 bytes against 3: a target overwritten without being cut to length would read "new and
  // longer".
  ASSERT_TRUE(bktest::write_file(target + "\\a.txt", "old and longer"));
  ASSERT_TRUE(copy_file(source + "\\a.txt", target + "\\a.txt", {}, nullptr, error)) << error;
  EXPECT_EQ(bktest::read_file(target + "\\a.txt"), "new");
}

TEST_F(CopyTest, FailuresLeaveNothingAndKeepTheSource) {
  EXPECT_FALSE(copy_file(source + "\\missing", target + "\\missing", {}, nullptr, error));
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_FALSE(bktest::exists(target + "\\missing"));

  ASSERT_TRUE(bktest::write_file(source + "\\a.txt", "data"));
  EXPECT_FALSE(copy_file(source + "\\a.txt", target + "\\no folder\\a.txt", {}, nullptr, error));
  EXPECT_EQ(error, kErrorPathNotFound);

  // Truncating the target before noticing that it is the source would empty the file, so its bytes
  // are read back after the refusal.
  EXPECT_FALSE(copy_file(source + "\\a.txt", source + "\\a.txt", {}, nullptr, error))
      << "a file copied onto itself";
  EXPECT_EQ(bktest::read_file(source + "\\a.txt"), "data");

  EXPECT_FALSE(copy_file(source + "\\a.txt", "X:\\a.txt", {}, nullptr, error));
  EXPECT_TRUE(error == kErrorPathNotFound || error == kErrorFileNotFound) << error;
}

TEST_F(CopyTest, FullDriveFailsWithDiskFullAndLeavesNoPartialFile) {
  BKTEST_REQUIRE_SMALL_DRIVE(drives, 'S');
  const std::string small = drives.fresh_folder('S');
  const std::string content = bytes(9u << 20);  // more than the whole drive
  ASSERT_TRUE(bktest::write_file(source + "\\huge.bin", content));
  int calls = 0;
  EXPECT_FALSE(copy_file(source + "\\huge.bin", small + "\\huge.bin",
                         [&](std::uint64_t, std::uint64_t) { ++calls; }, nullptr, error));
  EXPECT_EQ(error, kErrorDiskFull);
  // Two calls mean that at least one chunk was written before the drive filled, so there was a
  // partial file to remove.
  EXPECT_GE(calls, 2);
  EXPECT_FALSE(bktest::exists(small + "\\huge.bin"));
  ASSERT_TRUE(bktest::write_file(source + "\\small.bin", "fits"));
  EXPECT_TRUE(copy_file(source + "\\small.bin", small + "\\small.bin", {}, nullptr, error))
      << "the space of the removed partial file is free again: " << error;
}

}  // namespace
