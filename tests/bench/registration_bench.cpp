// Times the registration merge of N new lines against N lines of the other four types
// (one new line in ten already registered there) and compares with an awk hash join
// piped into `LC_ALL=C sort` of the same files, which gives the same list; then times the
// folder scan of a drop of 100,000 files in 2,000 folders against `find` printing each
// file's size and path, side by side: three rounds of each merge and five of the scan, the
// two sides in turned order every other round.
//
// Usage: registration_bench [merge line counts...] (default 100000 1000000).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/drive_map_posix.h"
#include "registration/drop_registration.h"
#include "registration/registration_merge.h"
#include "shell/shell_state.h"
#include "store/file_names.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Rounds of the scan against find, alternating; a shared machine's load varies between them.
constexpr int kScanRounds = 5;
constexpr int kMergeRounds = 3;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The native name of a program-folder path such as "BkList\\QBK1.ini".
std::string native(std::string path) {
  for (char& c : path) if (c == '\\') c = '/';
  return path;
}

std::string read_all(const std::string& path) {
  std::ifstream in(native(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void write_all(const std::string& path, const std::string& content) {
  std::ofstream out(native(path), std::ios::binary);
  out << content;
}

// Folder TAB name of generated file `j`: 50 files per folder under a few levels.
std::string generated_path(unsigned j) {
  char path[200];
  std::snprintf(path, sizeof path, "C:\\Users\\me\\Documents\\project%03u\\sub%02u\tfile%u.dat",
                (j / 50) / 100, (j / 50) % 100, j);
  return path;
}

struct MergeFigures {
  double merge = 0;
  double tool = 0;
  bool same = false;
  int kept = 0;
};

// In the program folder: BkList\BkList.tmp with `count` new type-3 lines in random order,
// the other types' lists with `count` lines in all, every tenth new line among them; then
// the merge and the awk join, the join first when `tool_first`.
MergeFigures time_merge(int count, bool tool_first) {
  std::mt19937 random(777);
  std::vector<unsigned> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = static_cast<unsigned>(i);
  std::shuffle(order.begin(), order.end(), random);
  std::string new_lines;
  for (unsigned j : order) bk::store::append_file_line(new_lines, generated_path(j), '3', j % 9999);
  const char others[] = {'1', '2', '4', '5'};
  std::string other_lists[4];
  for (int i = 0; i < count; ++i) {
    // Every tenth one is a new file; the rest are paths the drop does not have.
    const unsigned j = i % 10 == 0 ? static_cast<unsigned>(i) : static_cast<unsigned>(count + i);
    bk::store::append_file_line(other_lists[i % 4], generated_path(j), others[i % 4], 1);
  }
  bk::shell::ShellState state;
  state.list_screen.work.current.drive = 'Q';
  state.list_screen.work.current.folder = "bench";
  state.list_screen.work.current_type = '3';
  for (int i = 0; i < 4; ++i) {
    bk::store::ListText list = bk::store::make_list_text(other_lists[i]);
    bk::store::sort_lines(list);
    write_all(bk::store::list_file_name('Q', "bench", others[i]), list.bytes);
  }
  write_all("BkList/BkList.tmp", new_lines);
  fs::remove(native(bk::store::list_file_name('Q', "bench", '3')));
  state.list_screen.work.list = bk::store::ListText();
  state.list_screen.work.list.line_count = count;
  state.list_screen.work.merge_new_files = count;
  state.list_screen.work.registration = bk::shell::RegistrationState::kMerge;

  std::string other_files;
  for (char type : others) {
    other_files += " '" + native(bk::store::list_file_name('Q', "bench", type)) + "'";
  }
  const std::string command =
      "LC_ALL=C awk -F'\\t' 'NR==FNR{seen[substr($1,2) FS $2];next} "
      "!((substr($1,2) FS $2) in seen)' all_others.tmp BkList/BkList.tmp | LC_ALL=C sort >tool.out";
  const std::string join_others = "cat" + other_files + " >all_others.tmp";
  std::system(join_others.c_str());

  // The two sides in the order asked for: each runs right after the other's writes.
  MergeFigures figures;
  int status = 0;
  bk::registration::MergeResult result;
  const auto run_tool = [&] {
    const auto start = Clock::now();
    status = std::system(command.c_str());
    figures.tool = seconds_since(start);
  };
  const auto run_merge = [&] {
    const auto start = Clock::now();
    result = bk::registration::merge_registration(state.list_screen.work,
                                                  bk::registration::RegistrationServices{});
    figures.merge = seconds_since(start);
    figures.kept = state.list_screen.work.list.line_count;
  };
  if (tool_first) {
    run_tool();
    run_merge();
  } else {
    run_merge();
    run_tool();
  }
  figures.same = status == 0 && result.cross_type_duplicates == count / 10 &&
                 read_all("tool.out") == read_all(bk::store::list_file_name('Q', "bench", '3'));
  return figures;
}

// A tree of 2,000 folders below `root` (40 with 49 subfolders each), 50 files in each.
void make_tree(const fs::path& root) {
  for (int d = 0; d < 40; ++d) {
    const fs::path top = root / ("d" + std::to_string(d));
    std::vector<fs::path> folders = {top};
    for (int e = 0; e < 49; ++e) folders.push_back(top / ("e" + std::to_string(e)));
    for (const fs::path& folder : folders) {
      fs::create_directories(folder);
      for (int f = 0; f < 50; ++f) {
        std::ofstream(folder / ("file" + std::to_string(f) + ".txt")) << "content " << f;
      }
    }
  }
}

// A drop on type 3 of a destination without lists, so that only the scan is timed.
double time_scan(int& file_lines) {
  bk::shell::ShellState state;
  state.list_screen.work.current.drive = 'Q';
  state.list_screen.work.current.folder = "scan";
  state.list_screen.work.continue_flag = 1;
  const auto start = Clock::now();
  bk::registration::register_drop(state.list_screen.work, '3', {"P:\\tree"},
                                  bk::registration::RegistrationServices{});
  const double seconds = seconds_since(start);
  file_lines = state.list_screen.work.merge_new_files;
  return seconds;
}

double time_find(const fs::path& tree) {
  const std::string command = "find '" + tree.string() + "' -type f -printf '%s %p\\n' >find.out";
  const auto start = Clock::now();
  std::system(command.c_str());
  return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {100000, 1000000};

  char pattern[] = "/tmp/registration_bench_XXXXXX";
  const fs::path work = mkdtemp(pattern);
  fs::create_directories(work / "BkList");
  fs::current_path(work);

  bool all_same = true;
  std::printf("%-10s %-6s %-12s %-22s %-8s %s\n", "new lines", "round", "merge",
              "awk join | sort", "ratio", "same list");
  for (int count : counts) {
    for (int round = 0; round < kMergeRounds; ++round) {
      const MergeFigures m = time_merge(count, round % 2 == 1);
      all_same = all_same && m.same;
      std::printf("%-10d %-6d %-12.3f %-22.3f %-8.2f %s (%d kept)%s\n", count, round + 1, m.merge,
                  m.tool, m.merge / m.tool, m.same ? "yes" : "NO", m.kept,
                  round % 2 == 1 ? ", awk first" : "");
    }
  }

  const fs::path drive = work / "drive_p";
  make_tree(drive / "tree");
  bk::platform::map_drive('P', drive.string());
  // Both sides read a warm cache: the new tree written out, then listed once untimed.
  std::system("sync");
  time_find(drive / "tree");
  std::printf("\nscan of 100,000 files in 2,000 folders (type 3 drop)\n");
  std::printf("%-6s %-10s %-10s %s\n", "round", "scan", "find", "ratio");
  double best_scan = 1e9, best_find = 1e9;
  std::vector<double> ratios;
  int file_lines = 0;
  for (int round = 1; round <= kScanRounds; ++round) {
    double scan = 0, find = 0;
    if (round % 2 == 1) {
      scan = time_scan(file_lines);
      find = time_find(drive / "tree");
    } else {
      find = time_find(drive / "tree");
      scan = time_scan(file_lines);
    }
    best_scan = std::min(best_scan, scan);
    best_find = std::min(best_find, find);
    ratios.push_back(scan / find);
    std::printf("%-6d %-10.3f %-10.3f %.2f\n", round, scan, find, scan / find);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("best   %-10.3f %-10.3f %.2f (%d file lines)\n", best_scan, best_find,
              best_scan / best_find, file_lines);
  std::printf("median ratio %.2f\n", ratios[ratios.size() / 2]);

  fs::current_path("/");
  fs::remove_all(work);
  return all_same && file_lines == 100000 ? 0 : 1;
}
