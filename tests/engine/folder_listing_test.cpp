// Folder listings reused from folder to folder and handed over by the read-ahead threads:
// a listing loaded again, or taken in exchange for an older one, holds exactly its own
// folder, and names added and forgotten are found as the folder holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/destination_paths.h"
#include "engine/folder_listing.h"
#include "engine/folder_prefetch.h"
#include "platform/files.h"
#include "support/fixture_files.h"
#include "support/test_drives.h"

namespace bkengine {
namespace {

using bk::engine::FolderListing;
using bk::engine::FolderPrefetch;

// A folder `top\<index>\` holding `count` empty files "f<index>-<n>".
std::string make_folder(const std::string& top, int index, int count) {
  const std::string folder = top + "\\" + std::to_string(index) + "\\";
  bk::platform::ErrorCode error = 0;
  EXPECT_TRUE(bk::platform::create_folder_path(folder, error)) << folder;
  for (int n = 0; n < count; ++n) {
    bktest::write_file(folder + "f" + std::to_string(index) + "-" + std::to_string(n), "");
  }
  return folder;
}

std::vector<std::string> names_of(const FolderListing& listing) {
  std::vector<std::string> names;
  for (const bk::platform::FolderEntry& entry : listing.entries()) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> expected_names(int index, int count) {
  std::vector<std::string> names;
  for (int n = 0; n < count; ++n) names.push_back("f" + std::to_string(index) + "-" + std::to_string(n));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FolderListingReuse, ListingLoadedAgainHoldsOnlyTheNewFolder) {
  bktest::TestDrives drives;
  const std::string top = drives.fresh_folder('P');
  const std::string big = make_folder(top, 1, 300);
  const std::string small = make_folder(top, 2, 3);
  FolderListing listing;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(listing.load(big, error));
  ASSERT_EQ(listing.entries().size(), 300u);
  ASSERT_TRUE(listing.load(small, error));
  EXPECT_EQ(names_of(listing), expected_names(2, 3));
  bk::platform::FileInfo info;
  EXPECT_FALSE(listing.lists("f1-7"));
  EXPECT_FALSE(listing.find("f1-7", info, error));  // asked of the folder: not there
  EXPECT_TRUE(listing.find("f2-1", info, error));
  // A listing of a folder that is not there holds nothing of the one before.
  ASSERT_FALSE(listing.load(top + "\\gone\\", error));
  EXPECT_TRUE(listing.entries().empty());
  EXPECT_FALSE(listing.lists("f2-1"));
}

TEST(FolderListingReuse, NamesRememberedAndForgottenAreFoundAsTheFolderHoldsThem) {
  bktest::TestDrives drives;
  const std::string top = drives.fresh_folder('P');
  const std::string folder = make_folder(top, 1, 5);
  FolderListing listing;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(listing.load(folder, error));
  // Enough new names that the index grows several times.
  for (int n = 0; n < 200; ++n) listing.remember("new" + std::to_string(n), n, 1000 + n);
  bk::platform::FileInfo info;
  for (int n = 0; n < 200; ++n) {
    ASSERT_TRUE(listing.find("new" + std::to_string(n), info, error)) << n;
    EXPECT_EQ(info.size, static_cast<std::uint64_t>(n));
    EXPECT_EQ(info.write_time, static_cast<bk::platform::FileTime>(1000 + n));
  }
  for (int n = 0; n < 5; ++n) EXPECT_TRUE(listing.lists("f1-" + std::to_string(n))) << n;
  listing.forget("f1-2");
  listing.forget("new7");
  EXPECT_FALSE(listing.lists("f1-2"));
  EXPECT_FALSE(listing.find("new7", info, error));
  EXPECT_EQ(error, bk::platform::kErrorFileNotFound);
  listing.remember("new7", 9, 9);
  EXPECT_TRUE(listing.find("new7", info, error));
  EXPECT_EQ(info.size, 9u);
  EXPECT_EQ(listing.entries().size(), 205u);  // taken again, not added twice
  // Registered names are told by their entry.
  ASSERT_TRUE(listing.find_registered("f1-3", info, error));
  for (std::size_t i = 0; i < listing.entries().size(); ++i) {
    EXPECT_EQ(listing.registered(i), listing.entries()[i].name == "f1-3") << i;
  }
}

// The engine takes every group's listings in exchange for the ones of the group before
// (which later groups reuse), while four threads read ahead: each group gets exactly its
// own folders' names.
TEST(FolderPrefetchThreads, ListingsTakenInExchangeHoldExactlyTheirGroupsFolders) {
  bktest::TestDrives drives;
  const std::string sources = drives.fresh_folder('P');
  const std::string destinations = drives.fresh_folder('Q');
  constexpr int kGroups = 80;
  std::vector<std::string> source_folders, destination_folders;
  for (int i = 0; i < kGroups; ++i) {
    const int count = (i * 37) % 60;  // big and small folders mixed
    source_folders.push_back(make_folder(sources, i, count));
    destination_folders.push_back(make_folder(destinations, i, count / 2));
  }
  FolderPrefetch ahead;
  FolderListing source, destination;
  int taken = 0;
  for (int index = 0; index < kGroups; ++index) {
    while (ahead.queued() < static_cast<std::size_t>(kGroups) &&
           ahead.queued() <= static_cast<std::size_t>(index) + FolderPrefetch::kAhead) {
      const std::size_t next = ahead.queued();
      ahead.queue(source_folders[next], destination_folders[next], next % 7 != 3);
    }
    if (!ahead.take(index, source, destination)) {
      bk::platform::ErrorCode error = 0;
      source.load(source_folders[index], error);
      destination.load(destination_folders[index], error);
    } else {
      ++taken;
      EXPECT_NE(index % 7, 3) << "a group queued as not wanted was read ahead";
    }
    const int count = (index * 37) % 60;
    EXPECT_EQ(source.folder(), source_folders[index]);
    EXPECT_EQ(names_of(source), expected_names(index, count)) << index;
    EXPECT_EQ(names_of(destination), expected_names(index, count / 2)) << index;
  }
  // With threads, most groups were read ahead (a group no thread had begun is read here).
  EXPECT_GT(taken, 0);
}

// A folder field of many parts, some holding 表 (0x95 0x5C, a backslash as trail byte), is
// checked as a whole in one walk: the parts are found where they are.
TEST(FolderFieldCheck, LongFieldsAreCheckedPartByPartAndRepeatedFieldsOnce) {
  std::string deep = "C:";
  for (int i = 0; i < 2000; ++i) deep += (i % 3 == 0) ? "\\\x95\x5C" "d" : "\\d";
  struct Case {
    std::string field;
    bool safe;
  };
  const std::vector<Case> cases = {
      {deep, true},
      {deep + "\\..", false},
      {deep + "\\", false},
      {deep + "\\x\x95", false},  // a lone lead byte at the end
      {deep + "\\x\\\\y", false},  // an empty part
      {"C:\\\x95\x5C", true},       // 表 alone: its trail byte is no separator
      {"C:\\a\\ .", false},
      {"C:", true},
      {"C:a", false},
  };
  bk::engine::FolderFieldCheck check;
  for (const Case& c : cases) {
    EXPECT_EQ(bk::engine::folder_field_is_safe(c.field), c.safe) << c.field.substr(0, 40);
    // Asked twice in a row and after another field: the same answer.
    EXPECT_EQ(check.safe(c.field), c.safe);
    EXPECT_EQ(check.safe(c.field), c.safe);
  }
  EXPECT_TRUE(check.safe("C:\\a"));
  EXPECT_FALSE(check.safe("C:\\a\\.."));
  EXPECT_TRUE(check.safe("C:\\a"));
}

}  // namespace
}  // namespace bkengine
