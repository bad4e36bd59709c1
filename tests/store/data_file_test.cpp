// Whole-file rewrites on disk: names at the path limit, temporary names that are taken, and
// what a rewrite leaves in its folder.
#include "store/data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "platform/held_file.h"

namespace bk::store {
namespace {

// Puts both rewrite functions through the same situations on real files, checking the resulting
// bytes, the error code and the temporary names left behind. Most tests loop over kRewrites within
// one folder, so a round has to undo whatever would disturb the next one, such as a read-only
// mark. The program folder test calls rewrite_data_file alone.
class DataFileTest : public testing::DataFolderTest {};

using Rewrite = bool (*)(const std::string&, std::string_view, platform::ErrorCode&);

struct RewriteCase {
  const char* name;
  Rewrite rewrite;
};

const RewriteCase kRewrites[] = {
    {"with_template_copy", rewrite_data_file},
    {"plain", rewrite_plain_file},
};

// "BkList\E<folder>1.ini" of exactly `length` bytes, as a list file of a long destination
// folder name is named.
std::string list_file_of_length(std::size_t length) {
  const std::string head = "BkList\\E";
  const std::string tail = "1.ini";
  // For 258 bytes this is 258 - 8 - 5 = 245 letters. The length must be at least 13, or the
  // unsigned subtraction wraps around.
  return head + std::string(length - head.size() - tail.size(), 'a') + tail;
}

TEST_F(DataFileTest, FileThatCanBeWrittenCanBeRewrittenAtThePathLimit) {
  for (const RewriteCase& c : kRewrites) {
    SCOPED_TRACE(c.name);
    // Long enough that a temporary name made by adding to the target's name would pass the limit,
    // although the target itself still fits.
    const std::string path = list_file_of_length(258);
    ASSERT_EQ(path.size(), 258u);
    put(path, "2C:\\A\ta\t10000000000001\n");  // written directly: the name itself fits

    platform::ErrorCode error = 0;
    ASSERT_TRUE(c.rewrite(path, "2C:\\A\tb\t10000000000002\n", error)) << "error " << error;
    EXPECT_EQ(bytes_of(path), "2C:\\A\tb\t10000000000002\n");
    EXPECT_EQ(temporaries_in(kDataFolder), std::vector<std::string>{});
    ASSERT_TRUE(platform::delete_file(path, error));
  }
}

TEST_F(DataFileTest, TemporaryNamesInUseAreLeftAlone) {
  // Another program's rewrite in progress (it holds its temporary file), and a folder of
  // such a name.
  platform::ErrorCode error = 0;
  platform::HeldFile other_rewrite;
  ASSERT_TRUE(other_rewrite.create_new("BkList\\~bk0000", error)) << error;
  put("BkList\\~bk0000", "another program's new content");
  ASSERT_TRUE(platform::create_folder_path("BkList\\~bk0001", error));
  put("BkList\\~bk0001\\inside", "x");
  for (const RewriteCase& c : kRewrites) {
    SCOPED_TRACE(c.name);
    put(kDestinationTableFile, "old");
    ASSERT_TRUE(c.rewrite(kDestinationTableFile, "*\n*\n*\n*\n0\n", error)) << "error " << error;
    EXPECT_EQ(bytes_of(kDestinationTableFile), "*\n*\n*\n*\n0\n");
    EXPECT_EQ(bytes_of("BkList\\~bk0000"), "another program's new content");
    EXPECT_EQ(bytes_of("BkList\\~bk0001\\inside"), "x");
    EXPECT_EQ(temporaries_in(kDataFolder), (std::vector<std::string>{"~bk0000", "~bk0001"}));
  }
}

// Temporary files of rewrites that were cut short (a kill, a crash, a power cut) are held
// by nobody: the next rewrite in their folder removes them. Held ones, folders, read-only
// files and other names stay.
TEST_F(DataFileTest, LeftOverTemporariesGoAtTheNextRewriteInTheirFolder) {
  for (const RewriteCase& c : kRewrites) {
    SCOPED_TRACE(c.name);
    platform::ErrorCode error = 0;
    put("BkList\\~bk0000", "left by a killed rewrite");
    put("BkList\\~bkFFFF", "left by a killed rewrite");
    put("BkList\\~bk00A1", "read-only");
    ASSERT_TRUE(platform::set_read_only("BkList\\~bk00A1", true, error));
    put("BkList\\~bk12345", "not a temporary name");
    put("BkList\\~bk00a1x", "not a temporary name");
    put("~bk0003", "in the program folder: another folder");
    platform::HeldFile in_progress;
    ASSERT_TRUE(in_progress.create_new("BkList\\~bk0002", error)) << error;

    ASSERT_TRUE(c.rewrite(kLayoutFile, "07\n", error)) << error;
    EXPECT_EQ(bytes_of(kLayoutFile), "07\n");
    EXPECT_EQ(temporaries_in(kDataFolder),
              (std::vector<std::string>{"~bk0002", "~bk00A1", "~bk00a1x", "~bk12345"}));
    EXPECT_EQ(temporaries_in(""), (std::vector<std::string>{"~bk0003"}));

    // Once its program lets go, the next rewrite there takes it.
    in_progress.release();
    ASSERT_TRUE(c.rewrite(kErrorReportFile, "x\n", error)) << error;
    EXPECT_EQ(temporaries_in(""), std::vector<std::string>{});
    EXPECT_EQ(remove_stale_temporaries(kDataFolder), 1);
    EXPECT_EQ(temporaries_in(kDataFolder),
              (std::vector<std::string>{"~bk00A1", "~bk00a1x", "~bk12345"}));
    ASSERT_TRUE(platform::set_read_only("BkList\\~bk00A1", false, error));
    ASSERT_TRUE(platform::delete_file("BkList\\~bk00A1", error));
  }
}

TEST_F(DataFileTest, OnlyTheNamesOfTheFormatAreTemporaryNames) {
  EXPECT_TRUE(is_rewrite_temporary_name("~bk0000"));
  EXPECT_TRUE(is_rewrite_temporary_name("~bkFFFF"));
  EXPECT_TRUE(is_rewrite_temporary_name("~bk09AF"));
  for (const char* name : {"~bk000", "~bk00000", "~bkfff0", "~BK0000", "~bk000G", "bk0000",
                           "~bk0000.ini", ""}) {
    EXPECT_FALSE(is_rewrite_temporary_name(name)) << name;
  }
}

TEST_F(DataFileTest, FilesOfTheProgramFolderRewriteBesideThemselves) {
  put(kErrorReportFile, "発生日付[2024/01/02]\n");
  platform::ErrorCode error = 0;
  ASSERT_TRUE(rewrite_data_file(kErrorReportFile, "発生日付[2024/01/03]\n", error)) << error;
  EXPECT_EQ(bytes_of(kErrorReportFile), "発生日付[2024/01/03]\n");
  // Both folders are searched, since a leftover in either one would be a failure.
  EXPECT_EQ(temporaries_in(""), std::vector<std::string>{});
  EXPECT_EQ(temporaries_in(kDataFolder), std::vector<std::string>{});
}

TEST_F(DataFileTest, FailedReplaceRemovesTheTemporaryFile) {
  for (const RewriteCase& c : kRewrites) {
    SCOPED_TRACE(c.name);
    put(kLayoutFile, "07\n");
    block_rewrites_of(kLayoutFile);
    platform::ErrorCode error = 0;
    EXPECT_FALSE(c.rewrite(kLayoutFile, "12\n", error));
    // The caller must get the code of the refused replace, even though the temporary file is
    // removed as well.
    EXPECT_EQ(error, platform::kErrorAccessDenied);
    EXPECT_EQ(bytes_of(kLayoutFile), "07\n");
    EXPECT_EQ(temporaries_in(kDataFolder), std::vector<std::string>{});
    // Made writable again so that the next round can put its old content in the same file.
    ASSERT_TRUE(platform::set_read_only(kLayoutFile, false, error));
  }
}

}  // namespace
}  // namespace bk::store
