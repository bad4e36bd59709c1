// A run killed at any point (between copies, inside a copy, between a list's last copy and
// its save): one more run leaves the lists and the destination exactly as a run that was
// never interrupted leaves them. Each cut is a real SIGKILL of a child process that runs
// the backup; the parent then runs once more.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "engine/engine_rig.h"
#include "engine/file_entries.h"
#include "engine/progress_thread.h"

namespace bkengine {
namespace {

// Types '1' (files), '3' (mirror with subfolders) and '5' (differential) backed up once,
// then changed at the source: files changed, new, deleted, a lost subfolder, a file in a
// folder that was empty, a registration whose file changed before its first copy.
void prepare(EngineRig& rig) {
  rig.make_file(rig.src("one\\same.txt"), "same", 1);
  rig.make_file(rig.src("one\\changed.txt"), "changed", 1);
  rig.register_files('1', {rig.src("one\\same.txt"), rig.src("one\\changed.txt")});
  const std::string mirror = rig.src("m");
  rig.make_file(mirror + "\\same.txt", "same", 1);
  rig.make_file(mirror + "\\changed.txt", "changed", 1);
  rig.make_file(mirror + "\\lost.txt", "lost", 1);
  rig.make_file(mirror + "\\sub\\lost with folder.txt", "lost too", 1);
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::create_folder_path(mirror + "\\empty", error));
  rig.register_folder('3', mirror);
  const std::string differential = rig.src("d");
  rig.make_file(differential + "\\changed.txt", "changed", 1);
  rig.make_file(differential + "\\lost.txt", "lost", 1);
  rig.register_folder('5', differential);
  rig.run_backup();

  rig.make_file(rig.src("one\\changed.txt"), "changed: now longer", 2);
  rig.make_file(rig.src("one\\late.txt"), "late", 2);
  rig.register_files('1', {rig.src("one\\late.txt")});
  rig.make_file(rig.src("one\\late.txt"), "late, and longer than registered", 3);
  rig.make_file(mirror + "\\changed.txt", "changed: now longer", 2);
  rig.make_file(mirror + "\\new 1.txt", "new 1", 2);
  rig.make_file(mirror + "\\new 2.txt", "new 2, bigger", 2);
  rig.make_file(mirror + "\\empty\\first.txt", "first", 2);
  ASSERT_TRUE(bk::platform::delete_file(mirror + "\\lost.txt", error));
  ASSERT_TRUE(bk::platform::delete_tree(mirror + "\\sub", error));
  rig.make_file(differential + "\\changed.txt", "changed: now longer", 2);
  rig.make_file(differential + "\\new.txt", "new", 2);
  ASSERT_TRUE(bk::platform::delete_file(differential + "\\lost.txt", error));
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The lists and the destination tree (content and write time of every file), with the
// rig's unique folder names taken out so that two rigs compare.
using State = std::map<std::string, std::string>;

void add_tree(const std::string& folder, const std::string& relative, State& state) {
  std::vector<bk::platform::FolderEntry> entries;
  bk::platform::ErrorCode error = 0;
  ASSERT_TRUE(bk::platform::list_folder(folder, entries, error)) << folder;
  for (const bk::platform::FolderEntry& entry : entries) {
    const std::string path = folder + "\\" + entry.name;
    if (entry.is_folder) {
      state["dst " + relative + "\\" + entry.name] = "<folder>";
      add_tree(path, relative + "\\" + entry.name, state);
    } else {
      state["dst " + relative + "\\" + entry.name] =
          bktest::read_file(path) + " @" + std::to_string(entry.write_time);
    }
  }
}

State state_of(const EngineRig& rig) {
  State state;
  for (char type = '1'; type <= '5'; ++type) {
    state[std::string("list ") + type] = replace_all(rig.list_bytes(type), rig.source, "P:\\SRC");
  }
  State tree;
  add_tree(rig.dst(rig.source), "", tree);
  for (const auto& [name, what] : tree) state[name] = what;
  return state;
}

// Every file line's size field holds its source file's size.
void expect_sizes_right(const EngineRig& rig) {
  for (char type : {'1', '3', '5'}) {
    for (std::string text : rig.list_lines(type)) {
      text += '\n';
      const bk::store::ListLine line = bk::store::parse_list_line(text);
      ASSERT_TRUE(line.well_formed) << text;
      if (line.is_folder_only()) continue;
      bk::platform::FileInfo info;
      bk::platform::ErrorCode error = 0;
      const std::string source = std::string(line.folder()) + "\\" + std::string(line.name());
      ASSERT_TRUE(bk::platform::file_info(source, info, error)) << source;
      EXPECT_EQ(line.size(), info.size) << text;
    }
  }
}

// Where the child stops: at the n-th message pump call (between and inside copies, after
// groups), or before the save of its n-th list.
struct Cut {
  int pump_call = 0;
  int before_save_of_list = 0;
};

// Runs the backup in a child process killed at `cut`. True when the cut was reached (the
// child died of SIGKILL), false when the run ended first.
bool run_killed(EngineRig& rig, const Cut& cut) {
  const pid_t child = fork();
  if (child == 0) {
    // Only this thread lives on in the child: it draws with a progress thread of its own.
    bk::engine::ProgressProtocol progress;
    BlankPainter painter;
    bk::engine::ProgressThread thread;
    thread.start(progress, painter);
    int calls = 0;
    bk::engine::EngineServices services{
        progress, [&] { if (++calls == cut.pump_call) kill(getpid(), SIGKILL); }, rig.report};
    bk::engine::RunState& run = rig.run;
    if (bk::engine::begin_run(run, services, rig.table,
                              bk::engine::RunRequest::kCurrentAndLinks, rig.destination,
                              rig.table.current)) {
      int lists = 0;
      while (bk::engine::run_step(run, services, rig.table) == bk::engine::StepResult::kListReady) {
        bk::engine::pump_one_message(services.pump);
        bk::engine::run_list(run, services);
        if (++lists == cut.before_save_of_list) kill(getpid(), SIGKILL);
        bk::engine::save_current_list(run);
      }
      bk::engine::end_run(run, services);
    }
    _exit(0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(InterruptedRun, OneMoreRunAfterAKillAtAnyPointLeavesWhatAnUninterruptedRunLeaves) {
  State expected;
  {
    EngineRig rig;
    prepare(rig);
    rig.run_backup();
    expected = state_of(rig);
    expect_sizes_right(rig);
    // Every new file of the mirror is registered, the lost ones' copies are gone.
    EXPECT_EQ(rig.list_lines('3').size(), 5u);
    EXPECT_EQ(expected.count("dst \\m\\lost.txt"), 0u);
    EXPECT_EQ(expected.count("dst \\m\\sub"), 0u);
    EXPECT_EQ(expected.count("dst \\d\\lost.txt"), 1u);
    rig.run_backup();
    EXPECT_EQ(state_of(rig), expected) << "an unchanged run changes nothing";
  }

  std::vector<Cut> cuts;
  for (int list = 1; list <= 3; ++list) cuts.push_back(Cut{0, list});
  int killed_by_pump = 0;
  for (int call = 1;; ++call) {
    EngineRig rig;
    prepare(rig);
    if (!run_killed(rig, Cut{call, 0})) break;
    ++killed_by_pump;
    SCOPED_TRACE(call);
    rig.run_backup();
    EXPECT_EQ(state_of(rig), expected) << "killed at message pump call " << call;
    expect_sizes_right(rig);
  }
  EXPECT_GT(killed_by_pump, 10);
  for (const Cut& cut : cuts) {
    EngineRig rig;
    prepare(rig);
    ASSERT_TRUE(run_killed(rig, cut));
    rig.run_backup();
    EXPECT_EQ(state_of(rig), expected) << "killed before the save of list " << cut.before_save_of_list;
    expect_sizes_right(rig);
  }
}

}  // namespace
}  // namespace bkengine
