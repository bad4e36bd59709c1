// Copies of new files side by side: a run with the copy stage leaves what a run that copies
// one file at a time leaves (copies, list text, error report in list order), and 中断 during
// the staged copies starts no new copy and leaves only whole copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_rig.h"
#include "engine/copy_stage.h"
#include "platform/error_codes.h"
#include "platform/files.h"

namespace bkengine {
namespace {

// What a run left: the report's lines, the list text, and per source file its copy.
struct Outcome {
  std::vector<std::string> report;
  std::string list;
  std::vector<std::string> copies;
};

// The file of the tree whose older copy is in the destination before each run: its update
// is made by the engine itself, between the staged copies around it.
const char* const kUpdatedFile = "d1\\s\\f15old.txt";

Outcome run_with_threads(EngineRig& rig, char type, int threads,
                         const std::vector<std::string>& files) {
  rig.make_file(rig.dst_of(kUpdatedFile), "an older copy", 1);
  rig.run.copy_threads = threads;
  rig.run_backup();
  Outcome outcome;
  outcome.report = rig.report_lines();
  outcome.list = rig.list_bytes(type);
  for (const std::string& file : files) {
    const std::string copy = rig.dst(file);
    outcome.copies.push_back(bktest::exists(copy) ? bktest::read_file(copy) : "<no copy>");
  }
  return outcome;
}

// A tree of folders of small files of many sizes, with a large file and an update in the
// middle of one folder, and a name in two cases in the last one.
std::vector<std::string> make_tree(EngineRig& rig) {
  std::vector<std::string> files;
  for (int folder = 0; folder < 4; ++folder) {
    for (int i = 0; i < 30; ++i) {
      const std::string path =
          rig.src("d" + std::to_string(folder) + "\\s\\f" + std::to_string(i) + ".txt");
      rig.make_file(path, std::string(static_cast<std::size_t>(i * 97 + folder), 'a' + (i % 26)),
                    i);
      files.push_back(path);
    }
  }
  const std::string big = rig.src("d1\\s\\f15big.bin");
  rig.make_file(big, std::string(6u << 20, 'B'), 3);
  files.push_back(big);
  rig.make_file(rig.src(kUpdatedFile), "the newer source", 5);
  files.push_back(rig.src(kUpdatedFile));
  return files;
}

TEST(CopyStage, ARunSideBySideLeavesWhatARunOneAtATimeLeaves) {
  for (const char type : {'1', '2', '3', '4', '5'}) {
    EngineRig rig;
    std::vector<std::string> files = make_tree(rig);
    if (type == '1') {
      rig.register_files(type, files);
    } else {
      for (int folder = 0; folder < 4; ++folder) {
        rig.register_folder(type, rig.src("d" + std::to_string(folder) +
                                          (type == '3' || type == '5' ? "" : "\\s")));
      }
    }
    // A registered file gone from the source, and a damaged line, among the copies.
    const std::string gone = rig.src("d2\\s\\f7.txt");
    bk::platform::ErrorCode error = 0;
    ASSERT_TRUE(bk::platform::delete_file(gone, error)) << error;
    rig.append_raw_lines(type, "2" + rig.src("d2\\s") + "\tdamaged\n");
    const std::string list_before = rig.list_bytes(type);

    const Outcome alone = run_with_threads(rig, type, 0, files);
    ASSERT_TRUE(bk::platform::delete_tree(rig.destination.base(), error)) << error;
    ASSERT_TRUE(bktest::write_file(rig.list_file(type), list_before));
    bk::platform::delete_file(bk::store::kErrorReportFile, error);

    const Outcome side_by_side = run_with_threads(rig, type, 4, files);
    EXPECT_EQ(side_by_side.report, alone.report) << type;
    EXPECT_EQ(side_by_side.list, alone.list) << type;
    EXPECT_EQ(side_by_side.copies, alone.copies) << type;
    ASSERT_FALSE(alone.report.empty()) << type;  // the damaged line at least
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (files[i] == gone) continue;
      EXPECT_EQ(side_by_side.copies[i], bktest::read_file(files[i])) << files[i];
    }

    // The next run finds every copy up to date and changes nothing.
    const std::string list_after = rig.list_bytes(type);
    const std::string last_copied = rig.progress.file_text();
    rig.on_pump = [&] {
      const std::string file = rig.progress.file_text();
      EXPECT_TRUE(file == last_copied || file == " ") << "copied again: " << file;
    };
    rig.run_backup();
    EXPECT_EQ(rig.list_bytes(type), list_after) << type;
  }
}

TEST(CopyStage, AbortStartsNoNewCopyAndLeavesOnlyWholeCopies) {
  EngineRig rig;
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    files.push_back(rig.src("m\\f" + std::to_string(100 + i) + ".bin"));
    // Every fourth file large, so that 中断 finds copies in flight to cut.
    const std::size_t size = (i % 4 == 1 ? 8u << 20 : 200000u) + static_cast<std::size_t>(i);
    rig.make_file(files.back(), std::string(size, static_cast<char>('a' + i % 26)), i);
  }
  rig.register_folder('2', rig.src("m"));
  rig.run.copy_threads = 4;
  // 中断 once the sixth file is handed out.
  std::vector<std::string> handed_out;
  rig.on_pump = [&] {
    const std::string file = rig.progress.file_text();
    if (file.empty() || file == " ") return;
    if (handed_out.empty() || handed_out.back() != file) handed_out.push_back(file);
    if (handed_out.size() == 6) rig.run.abort = true;
  };
  rig.run_backup();
  ASSERT_EQ(handed_out.size(), 6u);
  std::vector<std::string> cut_lines;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string copy = rig.dst(files[i]);
    if (i >= handed_out.size()) {
      EXPECT_FALSE(bktest::exists(copy)) << "a copy started after 中断: " << files[i];
      continue;
    }
    EXPECT_EQ(handed_out[i], files[i]);
    if (bktest::exists(copy)) {
      EXPECT_EQ(bktest::read_file(copy), bktest::read_file(files[i])) << files[i];
    } else {
      cut_lines.push_back(copy_failed(bk::platform::kErrorRequestAborted, files[i], copy));
    }
  }
  // A copy cut in flight has its line; one that never started has none. Either way, in
  // list order.
  const std::vector<std::string> report = rig.report_lines();
  std::size_t next = 0;
  for (const std::string& line : report) {
    while (next < cut_lines.size() && cut_lines[next] != line) ++next;
    EXPECT_LT(next, cut_lines.size()) << "not a cut copy's line, or out of order: " << line;
    ++next;
  }
  EXPECT_EQ(rig.list_lines('2').size(), files.size());

  // The next run copies what is missing and leaves the whole copies alone.
  rig.on_pump = nullptr;
  rig.run.abort = false;
  rig.run_backup();
  for (const std::string& file : files) {
    EXPECT_EQ(bktest::read_file(rig.dst(file)), bktest::read_file(file)) << file;
  }
}

// A large file shows only when its copy can start: the one before it on a single worker is
// whole by then.
TEST(CopyStage, ALargeFileIsHandedOutOnlyToAFreeWorker) {
  EngineRig rig;
  std::vector<std::string> files;
  for (int i = 0; i < 3; ++i) {
    files.push_back(rig.src("l\\f" + std::to_string(i) + ".bin"));
    rig.make_file(files.back(), std::string(8u << 20, static_cast<char>('a' + i)), i);
  }
  rig.register_folder('2', rig.src("l"));
  rig.run.copy_threads = 1;
  std::vector<std::string> shown;
  rig.on_pump = [&] {
    const std::string file = rig.progress.file_text();
    if (file.empty() || file == " " || (!shown.empty() && shown.back() == file)) return;
    shown.push_back(file);
    // The copy gets its write time after its last byte: a look at it now, not a read that
    // could chase a copy still being written to its end.
    for (std::size_t i = 0; i < files.size() && files[i] != file; ++i) {
      EXPECT_EQ(rig.write_time(rig.dst(files[i])), time_at(static_cast<int>(i)))
          << files[i] << " not whole when " << file << " showed";
    }
  };
  rig.run_backup();
  EXPECT_EQ(shown, files);
  EXPECT_TRUE(rig.report_lines().empty());
}

// The bar shows the bytes of the newest copy handed out (the file on show), never those of
// an older copy still being made.
TEST(CopyStage, TheBarFollowsTheNewestCopyOnly) {
  EngineRig rig;
  const std::string large = rig.src("bar\\large.bin"), small = rig.src("bar\\small.txt");
  const std::uint64_t large_size = 64u << 20;
  rig.make_file(large, std::string(large_size, 'L'));
  rig.make_file(small, "s");
  const auto staged = [&](const std::string& from, std::uint64_t size) {
    bk::engine::StagedCopy copy;
    copy.source = from;
    copy.destination = rig.dst(from);
    copy.name = from.substr(from.rfind('\\') + 1);
    copy.size = size;
    return copy;
  };
  const std::string folder = rig.dst(small).substr(0, rig.dst(small).rfind('\\') + 1);
  bk::platform::ErrorCode error = 0;

  {
    // Alone, the large copy's bar ends at its whole size.
    ASSERT_TRUE(bk::platform::create_folder_path(folder, error)) << error;
    bk::engine::CopyStage stage({1, UINT64_MAX});
    ASSERT_TRUE(stage.ready());
    stage.hand_out(staged(large, large_size));
    EXPECT_EQ(stage.newest_transferred(), 0u);
    const bk::engine::StagedCopy done = stage.take_oldest(nullptr);
    EXPECT_TRUE(done.copied) << done.error;
    EXPECT_EQ(stage.newest_transferred(), large_size);
  }
  {
    // One worker: the small file, handed out last and so on show, waits for the large
    // one, whose bytes never reach its bar.
    ASSERT_TRUE(bk::platform::delete_tree(rig.destination.base(), error)) << error;
    ASSERT_TRUE(bk::platform::create_folder_path(folder, error)) << error;
    bk::engine::CopyStage stage({1, UINT64_MAX});
    ASSERT_TRUE(stage.ready());
    stage.hand_out(staged(large, large_size));
    stage.hand_out(staged(small, 1));
    std::uint64_t most = 0;
    const bk::engine::StagedCopy first =
        stage.take_oldest([&] { most = std::max(most, stage.newest_transferred()); });
    EXPECT_TRUE(first.copied) << first.error;
    most = std::max(most, stage.newest_transferred());
    EXPECT_LE(most, 1u);
    const bk::engine::StagedCopy second = stage.take_oldest(nullptr);
    EXPECT_TRUE(second.copied) << second.error;
    EXPECT_EQ(stage.newest_transferred(), 1u);
  }
}

}  // namespace
}  // namespace bkengine
