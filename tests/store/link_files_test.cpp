// List files of linked destinations: propagation, rename copies and deletion, on real files.
#include "store/link_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_folder_fixture.h"

namespace bk::store {
namespace {

// Exercises the list files that belong to a destination, one per type digit 1 to 5, with their
// names built from the destination text. Propagation makes the files of a link's target match
// those of its source, deletions included, while a rename only adds or replaces files. The tests
// put short contents under several destinations and check afterwards both the files that should
// change and those that should not.
const std::string kLine1 = "2C:\\Docs\ta.txt\t10000000000005\n";
// In code page 932 the last byte of both 表 and ソ is 0x5C, the backslash, so a search byte by byte
// would split these names in the wrong place.
const std::string kLine3 = "2C:\\表\tソ.txt\t30000000000007\n";

class LinkFilesTest : public testing::DataFolderTest {};

// The colon and backslash are dropped and the type digit is appended: E:\鏡 with '1' gives E鏡1.ini.
// An empty destination has no list file, hence the empty name.
TEST_F(LinkFilesTest, NamesComeFromTheDestinationText) {
  EXPECT_EQ(destination_list_file("E:\\鏡", '1'), "BkList\\E鏡1.ini");
  EXPECT_EQ(destination_list_file("E:\\表", '5'), "BkList\\E表5.ini");
  EXPECT_EQ(destination_list_file("", '1'), "");
}

TEST_F(LinkFilesTest, PropagationMakesEveryTargetACopyOfItsSource) {
  put("BkList\\E鏡1.ini", kLine1);
  put("BkList\\E鏡3.ini", kLine3);
  put("BkList\\F写2.ini", "stale\n");  // a type the source no longer has
  put("BkList\\F写3.ini", "stale\n");
  put("BkList\\G表4.ini", "stale\n");
  put("BkList\\H他1.ini", "not linked\n");
  platform::ErrorCode error = 0;
  // One source may feed several targets. The entry without " > " is passed over and does not make
  // the call fail.
  ASSERT_TRUE(propagate_links({"E:\\鏡 > F:\\写", "E:\\鏡 > G:\\表", "no separator"}, error))
      << error;
  for (const char* target : {"F写", "G表"}) {
    SCOPED_TRACE(target);
    const std::string base = std::string("BkList\\") + target;
    EXPECT_EQ(bytes_of(base + "1.ini"), kLine1);
    // The source has no type 2, so the stale F写2.ini is deleted; type 5 exists on neither side,
    // which is no error.
    EXPECT_EQ(bytes_of(base + "2.ini"), "<missing>");
    EXPECT_EQ(bytes_of(base + "3.ini"), kLine3);
    EXPECT_EQ(bytes_of(base + "4.ini"), "<missing>");
    EXPECT_EQ(bytes_of(base + "5.ini"), "<missing>");
  }
  EXPECT_EQ(bytes_of("BkList\\E鏡1.ini"), kLine1);
  EXPECT_EQ(bytes_of("BkList\\H他1.ini"), "not linked\n");
}

TEST_F(LinkFilesTest, PropagatedCopyOfACrLfListHasLfLines) {
  put("BkList\\E鏡1.ini", "2C:\\Docs\ta.txt\t10000000000005\r\n");
  platform::ErrorCode error = 0;
  ASSERT_TRUE(propagate_links({"E:\\鏡 > F:\\写"}, error)) << error;
  EXPECT_EQ(bytes_of("BkList\\F写1.ini"), kLine1);
}

// Unlike propagation, a type missing under the old name leaves the new name's file alone, as type
// 2 shows. The old files stay in place.
TEST_F(LinkFilesTest, RenameCopiesExistingFilesOnly) {
  put("BkList\\E旧1.ini", kLine1);
  put("BkList\\E旧3.ini", kLine3);
  put("BkList\\E新2.ini", "kept\n");
  put("BkList\\E新3.ini", "replaced\n");
  platform::ErrorCode error = 0;
  ASSERT_TRUE(copy_destination_lists("E:\\旧", "E:\\新", error)) << error;
  EXPECT_EQ(bytes_of("BkList\\E新1.ini"), kLine1);
  EXPECT_EQ(bytes_of("BkList\\E新2.ini"), "kept\n");
  EXPECT_EQ(bytes_of("BkList\\E新3.ini"), kLine3);
  EXPECT_EQ(bytes_of("BkList\\E旧3.ini"), kLine3);
}

TEST_F(LinkFilesTest, DeletingATargetRemovesItsFiveFiles) {
  put("BkList\\F写1.ini", kLine1);
  put("BkList\\F写5.ini", kLine1);
  put("BkList\\E鏡1.ini", kLine1);
  platform::ErrorCode error = 0;
  ASSERT_TRUE(delete_destination_lists("F:\\写", error)) << error;
  EXPECT_EQ(bytes_of("BkList\\F写1.ini"), "<missing>");
  EXPECT_EQ(bytes_of("BkList\\F写5.ini"), "<missing>");
  EXPECT_EQ(bytes_of("BkList\\E鏡1.ini"), kLine1);
}

// Type 1 fails, but type 2 is still copied, and that later success must not clear the error code
// or turn the result into true.
TEST_F(LinkFilesTest, FailedCopyIsReportedAndTheRestStillDone) {
  put("BkList\\E鏡1.ini", kLine1);
  put("BkList\\E鏡2.ini", kLine3);
  put("BkList\\F写1.ini", "previous\n");
  block_rewrites_of("BkList\\F写1.ini");
  platform::ErrorCode error = 0;
  EXPECT_FALSE(propagate_links({"E:\\鏡 > F:\\写"}, error));
  EXPECT_NE(error, 0u);
  EXPECT_EQ(bytes_of("BkList\\F写1.ini"), "previous\n");
  EXPECT_EQ(bytes_of("BkList\\F写2.ini"), kLine3);
}

}  // namespace
}  // namespace bk::store
