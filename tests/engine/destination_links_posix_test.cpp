// Links inside the destination folder: a run never copies, creates or deletes through one,
// and removes a link it must remove as a link. What the link points at stays byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/destination_links.h"
#include "engine/engine_rig.h"
#include "platform/drive_map_posix.h"
#include "support/native_path_posix.h"

namespace bkengine {
namespace {

namespace fs = std::filesystem;

using bktest::native_of;

// Replaces what is at `path` (a CP932 path) by a symbolic link to `target`.
void make_link(const std::string& path, const std::string& target) {
  std::error_code ignored;
  fs::remove_all(native_of(path), ignored);
  ASSERT_EQ(symlink(native_of(target).c_str(), native_of(path).c_str()), 0) << path;
}

bool is_link(const std::string& path) {
  struct stat st {};
  return lstat(native_of(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Every entry below `folder`: content (or "<folder>"), write time and mode.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  const fs::path root = native_of(folder);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    lstat(entry.path().c_str(), &st);
    std::string what = entry.is_directory() ? "<folder>" : bktest::read_file(entry.path().string());
    what += " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
            " " + std::to_string(st.st_mode);
    entries[fs::relative(entry.path(), root).string()] = what;
  }
  return entries;
}

// A rig whose drive R: holds a folder outside the destination, with files a link at the
// destination may point at.
struct LinkRig {
  LinkRig() {
    outside = rig.drives.fresh_folder('R');
    rig.make_file(outside + "\\a.txt", "outside a", 1);
    rig.make_file(outside + "\\b.txt", "outside b", 1);
    rig.make_file(outside + "\\sub\\c.txt", "outside c", 1);
    rig.make_file(outside + "\\~$bk1.tmp", "not a leftover of ours", 1);
    rig.make_file(outside + "\\~$bk2.tmp", "nor this", 1);
    before = snapshot(outside);
  }

  void expect_outside_untouched() { EXPECT_EQ(snapshot(outside), before); }

  EngineRig rig;
  std::string outside;
  std::map<std::string, std::string> before;
};

class DestinationLinks : public ::testing::Test, public LinkRig {};

TEST_F(DestinationLinks, AMirrorNeverWritesNorDeletesThroughAFolderLink) {
  const std::string folder = rig.src("src");
  rig.make_file(folder + "\\a.txt", "a", 1);
  rig.make_file(folder + "\\b.txt", "b", 1);
  rig.make_file(folder + "\\sub\\c.txt", "c", 1);
  rig.register_folder('3', folder);
  rig.run_backup();
  ASSERT_EQ(bktest::read_file(rig.dst(folder + "\\sub\\c.txt")), "c");
  make_link(rig.dst(folder), outside);

  // Changed, new and deleted files, a deleted subfolder: each would act at the link.
  rig.make_file(folder + "\\a.txt", "a changed", 2);
  rig.make_file(folder + "\\n.txt", "new", 2);
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_file(folder + "\\b.txt", error));
  ASSERT_TRUE(bk::platform::delete_tree(folder + "\\sub", error));
  rig.run_backup();

  expect_outside_untouched();
  EXPECT_TRUE(is_link(rig.dst(folder)));
  const std::string denied = "(SYS)" + bk::platform::system_error_text(bk::platform::kErrorAccessDenied);
  const std::vector<std::string> report = rig.report_lines();
  EXPECT_FALSE(report.empty());
  for (const std::string& line : report) EXPECT_EQ(line.substr(0, denied.size()), denied) << line;
  auto reported = [&](const std::string& tail) {
    return std::count_if(report.begin(), report.end(), [&](const std::string& line) {
      return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    });
  };
  EXPECT_GE(reported(rig.dst(folder + "\\a.txt")), 1);  // the update, and again by the add pass
  EXPECT_EQ(reported(rig.dst(folder + "\\n.txt")), 1);  // the new file
  EXPECT_EQ(reported(rig.dst(folder + "\\b.txt")), 1);  // the lost file's copy
  EXPECT_EQ(reported(rig.dst(folder + "\\sub")), 1);    // the lost subfolder's copy
  EXPECT_EQ(reported(""), reported(rig.dst(folder + "\\a.txt")) + 3);

  // The registrations follow the source as always; the next run still writes nothing.
  EXPECT_EQ(rig.list_lines('3').size(), 2u);
  rig.run_backup();
  expect_outside_untouched();
}

TEST_F(DestinationLinks, ALostFolderThatIsALinkGoesAsALink) {
  const std::string folder = rig.src("gone");
  rig.make_file(folder + "\\a.txt", "a", 1);
  rig.make_file(rig.src("kept\\k.txt"), "k", 1);
  rig.register_folder('3', folder);
  rig.register_folder('3', rig.src("kept"));
  rig.run_backup();
  make_link(rig.dst(folder), outside);
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::delete_tree(folder, error));
  rig.run_backup();

  expect_outside_untouched();
  EXPECT_FALSE(bktest::exists(rig.dst(folder)));
  EXPECT_FALSE(is_link(rig.dst(folder)));
  EXPECT_EQ(bktest::read_file(rig.dst_of("kept\\k.txt")), "k");
  EXPECT_TRUE(rig.report_lines().empty());
}

TEST(DestinationLinkFiles, AFileLinkIsNeverUpdatedThroughAndALostOneGoesAsALink) {
  for (char type : {'1', '2', '4'}) {
    SCOPED_TRACE(type);
    LinkRig links;
    EngineRig& r = links.rig;
    const std::string folder = r.src("f");
    r.make_file(folder + "\\changed.txt", "c", 1);
    r.make_file(folder + "\\lost.txt", "l", 1);
    if (type == '1') {
      r.register_files(type, {folder + "\\changed.txt", folder + "\\lost.txt"});
    } else {
      r.register_folder(type, folder);
    }
    r.run_backup();
    make_link(r.dst(folder + "\\changed.txt"), links.outside + "\\a.txt");
    make_link(r.dst(folder + "\\lost.txt"), links.outside + "\\b.txt");
    r.make_file(folder + "\\changed.txt", "c changed", 2);
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_file(folder + "\\lost.txt", error));
    r.run_backup();

    links.expect_outside_untouched();
    EXPECT_TRUE(is_link(r.dst(folder + "\\changed.txt")));
    // A mirror removes the lost file's copy, here a link; the other types keep copies.
    EXPECT_EQ(is_link(r.dst(folder + "\\lost.txt")), type != '2');
    const std::string refused =
        copy_failed(bk::platform::kErrorAccessDenied, folder + "\\changed.txt",
                    r.dst(folder + "\\changed.txt"));
    const std::vector<std::string> report = r.report_lines();
    ASSERT_FALSE(report.empty());
    for (const std::string& line : report) EXPECT_EQ(line, refused);
  }
}

TEST(DestinationLinkFolders, NoFolderIsCreatedAndNoFileCopiedBelowALink) {
  for (char type : {'1', '3'}) {
    SCOPED_TRACE(type);
    LinkRig links;
    EngineRig& rig = links.rig;
    const std::string folder = rig.src("d");
    rig.make_file(folder + "\\deep\\er\\x.txt", "x", 1);
    if (type == '1') {
      rig.register_files(type, {folder + "\\deep\\er\\x.txt"});
    } else {
      rig.register_folder(type, folder);
    }
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::create_folder_path(rig.dst(folder), error));
    make_link(rig.dst(folder + "\\deep"), links.outside);
    rig.run_backup();
    links.expect_outside_untouched();
    EXPECT_FALSE(bktest::exists(links.outside + "\\er"));
    // A folder list tries once more in its add pass, as after any failed copy.
    const std::vector<std::string> expected(
        type == '1' ? 1 : 2, copy_failed(bk::platform::kErrorAccessDenied, folder + "\\deep\\er\\x.txt",
                                         rig.dst(folder + "\\deep\\er\\x.txt")));
    EXPECT_EQ(rig.report_lines(), expected);
  }
}

TEST(DestinationLinkTest, OnlyFoldersBelowTheDestinationFolderAreLookedAt) {
  EngineRig rig;
  const std::string outside = rig.drives.fresh_folder('R');
  rig.make_file(rig.destination.base() + "\\real\\x.txt", "x", 1);
  make_link(rig.destination.base() + "\\link", outside);
  const bk::engine::Destination& d = rig.destination;
  struct Case {
    std::string path;
    bool through;
  } cases[] = {
      {d.base() + "\\real\\x.txt", false},
      {d.base() + "\\real\\", false},
      {d.base() + "\\", false},  // the destination folder itself (files of a drive root)
      {d.base() + "\\link", false},  // the link itself: removed as a link
      {d.base() + "\\link\\", true},
      {d.base() + "\\link\\x.txt", true},
      {d.base() + "\\link\\missing\\y.txt", true},
      {d.base() + "\\missing\\link\\y.txt", false},  // nothing exists below a missing folder
      {d.base(), true},                              // not below the destination folder
      {d.base() + "x\\link\\y", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bk::engine::passes_through_link(d, c.path), c.through) << c.path;
  }
  // The destination folder itself may be a link: that is where the user put it.
  bk::engine::Destination linked;
  linked.drive = 'Q';
  linked.folder = rig.drives.fresh_path('Q').substr(3);
  make_link(linked.base(), outside);
  EXPECT_FALSE(bk::engine::passes_through_link(linked, linked.base() + "\\x.txt"));
}

}  // namespace
}  // namespace bkengine
