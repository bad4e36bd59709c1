// The held temporary file a rewrite works on: its own steps (template copy, write, replace)
// go through while it is held, and another program's clearing leaves it alone until it is
// let go. Real files in a fresh program folder.
#include "platform/held_file.h"

#include <gtest/gtest.h>

#include <string>

#include "data_folder_fixture.h"
#include "platform/files.h"
#include "store/file_names.h"

namespace bk::store {
namespace {

using platform::HeldFile;
using platform::UnheldDelete;

// Runs a rewrite's file steps on a temporary that a HeldFile keeps open, then plays the other
// program that tries to clear it away. create_new both makes and holds the file, and release ends
// the hold without deleting anything. Between the two, delete_unless_held must answer kHeld, which
// it keeps apart from kFailed, its answer for names it cannot delete for other reasons.
class HeldTemporaryTest : public testing::DataFolderTest {};

// The steps reach the file by its name while the hold is still on, so the hold must not shut out
// its own program. Replacing also comes before release: letting go first would give another
// program's clearing a moment to take the finished temporary.
TEST_F(HeldTemporaryTest, TheRewritesOwnStepsWorkOnTheHeldFile) {
  const std::string temporary = "BkList\\~bk0000";
  platform::ErrorCode error = 0;
  HeldFile held;
  ASSERT_TRUE(held.create_new(temporary, error)) << error;
  EXPECT_TRUE(held.held());
  ASSERT_TRUE(platform::copy_over(kTemplateFile, temporary, error)) << error;
  EXPECT_EQ(bytes_of(temporary), bytes_of(kTemplateFile));
  ASSERT_TRUE(platform::write_file_flushed(temporary, "new\n", error)) << error;
  put(kLayoutFile, "old\n");
  ASSERT_TRUE(platform::replace_file(temporary, kLayoutFile, error)) << error;
  held.release();
  EXPECT_FALSE(held.held());
  // Checked after release: letting go must not remove the file that now has the final name.
  EXPECT_EQ(bytes_of(kLayoutFile), "new\n");
  EXPECT_FALSE(platform::path_exists(temporary));
}

// A taken name, be it a file or a folder, makes create_new fail without touching what is there.
// Either of the two error codes counts as taken.
TEST_F(HeldTemporaryTest, ANameThatIsTakenIsNotCreated) {
  platform::ErrorCode error = 0;
  put("BkList\\~bk0000", "another's");
  HeldFile held;
  EXPECT_FALSE(held.create_new("BkList\\~bk0000", error));
  EXPECT_TRUE(error == platform::kErrorFileExists || error == platform::kErrorAlreadyExists)
      << error;
  EXPECT_EQ(bytes_of("BkList\\~bk0000"), "another's");
  ASSERT_TRUE(platform::create_folder_path("BkList\\~bk0001", error));
  EXPECT_FALSE(held.create_new("BkList\\~bk0001", error));
  EXPECT_FALSE(held.held());
}

TEST_F(HeldTemporaryTest, TheClearingDeletesOnlyWhatNobodyHolds) {
  platform::ErrorCode error = 0;
  HeldFile held;
  ASSERT_TRUE(held.create_new("BkList\\~bk0000", error)) << error;
  EXPECT_EQ(platform::delete_unless_held("BkList\\~bk0000", error), UnheldDelete::kHeld);
  EXPECT_EQ(error, platform::kErrorSharingViolation);
  EXPECT_TRUE(platform::path_exists("BkList\\~bk0000"));
  held.release();
  EXPECT_EQ(platform::delete_unless_held("BkList\\~bk0000", error), UnheldDelete::kDeleted);
  EXPECT_FALSE(platform::path_exists("BkList\\~bk0000"));

  // Missing, a folder, a read-only file: not deleted, and not taken for held.
  EXPECT_EQ(platform::delete_unless_held("BkList\\~bk0000", error), UnheldDelete::kFailed);
  EXPECT_EQ(error, platform::kErrorFileNotFound);
  ASSERT_TRUE(platform::create_folder_path("BkList\\~bk0001", error));
  put("BkList\\~bk0001\\inside", "x");
  EXPECT_EQ(platform::delete_unless_held("BkList\\~bk0001", error), UnheldDelete::kFailed);
  EXPECT_EQ(bytes_of("BkList\\~bk0001\\inside"), "x");
  put("BkList\\~bk0002", "read-only");
  ASSERT_TRUE(platform::set_read_only("BkList\\~bk0002", true, error));
  // Access denied rather than a sharing violation: this is what tells a read-only file from a held
  // one.
  EXPECT_EQ(platform::delete_unless_held("BkList\\~bk0002", error), UnheldDelete::kFailed);
  EXPECT_EQ(error, platform::kErrorAccessDenied);
  EXPECT_EQ(bytes_of("BkList\\~bk0002"), "read-only");
  // Taken off again so that the file can be deleted afterwards.
  ASSERT_TRUE(platform::set_read_only("BkList\\~bk0002", false, error));
}

}  // namespace
}  // namespace bk::store
