// Folder lists of many groups, whose later folders the engine lists ahead on other threads
// while it walks the earlier ones: changes before the run and a folder taken away during
// the run are found exactly as in a list of one group, leftover temporary copies go, and a
// folder-only line gives way to the file that came.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/engine_rig.h"

namespace bkengine {
namespace {

constexpr int kGroups = 40;

std::string group_name(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "g%02d", i);
  return name;
}

// kGroups folders under `top`, each with "a" (2 bytes) and "b" (3 bytes); the one of
// `empty_group` has no file.
void make_groups(EngineRig& rig, const std::string& top, int empty_group) {
  for (int i = 0; i < kGroups; ++i) {
    const std::string folder = top + "\\" + group_name(i);
    if (i == empty_group) {
      bk::platform::ErrorCode error = 0;
      ASSERT_TRUE(bk::platform::create_folder_path(folder + "\\", error)) << folder;
      continue;
    }
    rig.make_file(folder + "\\a", "aa", 1);
    rig.make_file(folder + "\\b", "bbb", 2);
  }
}

// The list lines of the groups as made, without those `skip` names.
std::vector<std::string> group_lines(char type, const std::string& top, int empty_group,
                                     const std::vector<std::string>& skip = {}) {
  std::vector<std::string> lines = {folder_only_line(type, top)};  // it holds no file
  for (int i = 0; i < kGroups; ++i) {
    const std::string folder = top + "\\" + group_name(i);
    if (i == empty_group) {
      lines.push_back(folder_only_line(type, folder));
      continue;
    }
    for (const char* name : {"a", "b"}) {
      const std::string path = group_name(i) + "\\" + name;
      if (std::find(skip.begin(), skip.end(), path) != skip.end()) continue;
      if (std::find(skip.begin(), skip.end(), group_name(i)) != skip.end()) continue;
      lines.push_back(file_line(type, folder, name, name[0] == 'a' ? 2 : 3));
    }
  }
  return lines;
}

void remove_path(const std::string& path, bool tree) {
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(tree ? bk::platform::delete_tree(path, error) : bk::platform::delete_file(path, error))
      << path;
}

TEST(ReadAheadThreads, ChangesInLaterGroupsAreFoundAsInOneGroup) {
  for (char type : {'3', '5'}) {
    SCOPED_TRACE(type);
    const bool mirror = type == '3';
    EngineRig rig;
    const std::string top = rig.src("top");
    const int empty_group = 33;
    make_groups(rig, top, empty_group);
    rig.register_folder(type, top);
    rig.run_backup();
    EXPECT_EQ(rig.list_bytes(type), sorted_text(group_lines(type, top, empty_group)));
    EXPECT_TRUE(rig.report_lines().empty());
    const auto g = [&](int i) { return top + "\\" + group_name(i); };
    EXPECT_EQ(bktest::read_file(rig.dst(g(kGroups - 1) + "\\b")), "bbb");

    remove_path(g(5) + "\\a", false);                     // a lost file
    remove_path(g(10), true);                             // a lost folder
    rig.make_file(g(15) + "\\b", "changed", 20);          // a changed file
    rig.make_file(g(20) + "\\c", "new", 21);              // a new file
    rig.make_file(rig.dst(g(25)) + "\\~$bk1.tmp", "left by an interrupted run", 3);
    remove_path(rig.dst(g(30) + "\\a"), false);           // a lost copy
    rig.make_file(g(empty_group) + "\\n", "into the empty one", 22);
    rig.run_backup();

    std::vector<std::string> expected = group_lines(type, top, empty_group,
                                                    {"g05\\a", "g10", "g15\\b"});
    expected.erase(std::find(expected.begin(), expected.end(),
                             folder_only_line(type, g(empty_group))));
    expected.push_back(file_line(type, g(15), "b", 7));
    expected.push_back(file_line(type, g(20), "c", 3));
    expected.push_back(file_line(type, g(empty_group), "n", 18));
    EXPECT_EQ(rig.list_bytes(type), sorted_text(expected));
    EXPECT_TRUE(rig.report_lines().empty());

    EXPECT_EQ(bktest::exists(rig.dst(g(5) + "\\a")), !mirror);
    EXPECT_EQ(bktest::read_file(rig.dst(g(5) + "\\b")), "bbb");
    EXPECT_EQ(bktest::exists(rig.dst(g(10) + "\\a")), !mirror);
    EXPECT_EQ(bktest::read_file(rig.dst(g(15) + "\\b")), "changed");
    EXPECT_EQ(rig.write_time(rig.dst(g(15) + "\\b")), time_at(20));
    EXPECT_EQ(bktest::read_file(rig.dst(g(20) + "\\c")), "new");
    EXPECT_FALSE(bktest::exists(rig.dst(g(25)) + "\\~$bk1.tmp"));
    EXPECT_EQ(bktest::read_file(rig.dst(g(30) + "\\a")), "aa");
    EXPECT_EQ(bktest::read_file(rig.dst(g(empty_group) + "\\n")), "into the empty one");
    EXPECT_EQ(bktest::read_file(bk::store::kDeletedLinesFile),
              mirror ? rig.dst(g(10)) + "\n" : std::string());
  }
}

TEST(ReadAheadThreads, FolderTakenAwayDuringTheRunIsGoneWhenItsGroupComes) {
  for (char type : {'3', '5'}) {
    SCOPED_TRACE(type);
    const bool mirror = type == '3';
    EngineRig rig;
    const std::string top = rig.src("top");
    make_groups(rig, top, -1);
    rig.register_folder(type, top);
    rig.run_backup();
    ASSERT_TRUE(rig.report_lines().empty());

    // Moved away after the fifth group, once the threads had time to list it ahead.
    const std::string late = top + "\\" + group_name(20);
    int pumps = 0;
    rig.on_pump = [&] {
      if (++pumps != 5) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      bk::platform::ErrorCode error = 0;
      EXPECT_TRUE(bk::platform::rename_path(late, rig.src("moved"), error));
    };
    rig.run_backup();
    EXPECT_GE(pumps, kGroups);

    std::vector<std::string> expected = group_lines(type, top, -1, {group_name(20)});
    EXPECT_EQ(rig.list_bytes(type), sorted_text(expected));
    EXPECT_TRUE(rig.report_lines().empty());
    EXPECT_EQ(bktest::exists(rig.dst(late + "\\a")), !mirror);
    EXPECT_EQ(bktest::read_file(bk::store::kDeletedLinesFile),
              mirror ? rig.dst(late) + "\n" : std::string());
  }
}

}  // namespace
}  // namespace bkengine
