// Benchmark of the backup engine: one type-3 list over a generated tree, backed up from
// scratch against `cp -a` and again unchanged against `rsync -a --delete`, with the peak
// memory of the process against three times the list file plus 50 MB.
//
//   engine_bench [files=100000] [folders=2000] [rounds=3] [work folder=/tmp]
//
// Each figure is the best of `rounds` (the machine may be shared); first runs start from an
// empty destination each round.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/run_driver.h"
#include "platform/drive_map_posix.h"
#include "platform/system.h"
#include "store/error_report.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"

namespace {

namespace fs = std::filesystem;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double timed_shell(const std::string& command) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return seconds_since(start);
}

void settle_disk() { std::system("sync"); }

// Sizes from a fixed seed: nine in ten files up to 8 KiB, the rest up to 128 KiB.
std::uint64_t next_size(std::mt19937_64& random) {
  if (random() % 10 != 0) return random() % 8193;
  return 8192 + random() % (120 * 1024 + 1);
}

struct Tree {
  std::string list_lines;
  std::uint64_t bytes = 0;
};

// Writes files/folders files spread over `folders` folders (in groups of 50 under
// top folders) below native/tree, and gives their list lines.
Tree make_tree(const std::string& native, int files, int folders) {
  Tree tree;
  std::mt19937_64 random(20240601);
  std::vector<char> pattern(256 * 1024);
  for (char& c : pattern) c = static_cast<char>(random());
  const int per_folder = (files + folders - 1) / folders;
  int made = 0;
  for (int f = 0; f < folders && made < files; ++f) {
    char relative[64];
    std::snprintf(relative, sizeof relative, "tree/d%03d/s%02d", f / 50, f % 50);
    fs::create_directories(native + "/" + relative);
    char folder_field[64];
    std::snprintf(folder_field, sizeof folder_field, "P:\\tree\\d%03d\\s%02d", f / 50, f % 50);
    for (int i = 0; i < per_folder && made < files; ++i, ++made) {
      char name[32];
      std::snprintf(name, sizeof name, "f%06d.dat", made);
      const std::uint64_t size = next_size(random);
      const std::string path = native + "/" + relative + "/" + name;
      FILE* out = std::fopen(path.c_str(), "wb");
      std::uint64_t left = size;
      std::size_t offset = static_cast<std::size_t>(made) % 4096;
      while (left > 0) {
        const std::size_t n = static_cast<std::size_t>(
            std::min<std::uint64_t>(left, pattern.size() - offset));
        std::fwrite(pattern.data() + offset, 1, n, out);
        left -= n;
        offset = 0;
      }
      std::fclose(out);
      tree.bytes += size;
      bk::store::append_file_line(tree.list_lines, std::string(folder_field) + "\t" + name, '3',
                                  size);
    }
  }
  return tree;
}

double run_engine(const bk::store::DestinationTable& table) {
  bk::engine::ProgressProtocol progress;  // no progress thread: nothing waits for drawing
  bk::store::ErrorReport report;
  bk::engine::EngineServices services{progress, {}, report};
  bk::engine::RunState run;
  run.eml_option = false;
  const bk::engine::Destination destination =
      bk::engine::destination_from_entry(table.destinations[0]);
  const auto start = std::chrono::steady_clock::now();
  bk::engine::run_whole(run, services, table, bk::engine::RunRequest::kAllDestinations,
                        destination, table.current, {});
  const double took = seconds_since(start);
  if (run.errors_occurred) std::printf("  (the run wrote error lines)\n");
  return took;
}

long peak_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int folders = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const std::string base = argc > 4 ? argv[4] : "/tmp";
  std::string work = base + "/engine_bench.XXXXXX";
  if (mkdtemp(work.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string source = work + "/src", destination = work + "/dst";
  const std::string copy = work + "/cp", program = work + "/program";
  fs::create_directories(source);
  fs::create_directories(destination);
  fs::create_directories(copy);
  fs::create_directories(program + "/BkList");

  std::printf("generating %d files in %d folders under %s\n", files, folders, work.c_str());
  Tree tree = make_tree(source, files, folders);
  bk::platform::map_drive('P', source);
  bk::platform::map_drive('Q', destination);
  bk::platform::set_current_folder(program);

  bk::store::ListText list = bk::store::make_list_text(std::move(tree.list_lines));
  bk::store::sort_lines(list);
  bk::platform::ErrorCode error = 0;
  const std::string list_file = bk::store::list_file_name('Q', "BK", '3');
  bk::store::save_list(list_file, list, error);
  const double list_mb = static_cast<double>(list.bytes.size()) / 1e6;
  list = bk::store::ListText();
  std::printf("tree: %.1f MB of files, list file %.1f MB\n", tree.bytes / 1e6, list_mb);

  bk::store::DestinationTable table;
  table.current = "Q:\\BK";
  table.destinations = {"Q:\\BK"};

  double cp_time = 1e9, first_time = 1e9, rsync_time = 1e9, unchanged_time = 1e9;
  for (int round = 0; round < rounds; ++round) {
    fs::remove_all(copy + "/tree");
    fs::remove_all(destination + "/BK");
    settle_disk();
    cp_time = std::min(cp_time, timed_shell("cp -a '" + source + "/tree' '" + copy + "/'"));
    settle_disk();
    first_time = std::min(first_time, run_engine(table));
    settle_disk();
  }
  for (int round = 0; round < rounds; ++round) {
    rsync_time = std::min(rsync_time, timed_shell("rsync -a --delete '" + source + "/tree/' '" +
                                                  copy + "/tree/'"));
    unchanged_time = std::min(unchanged_time, run_engine(table));
  }

  const double peak_mb = peak_rss_kib() / 1024.0;
  const double memory_limit = 3 * list_mb + 50;
  std::printf("first run:     engine %.2f s, cp -a %.2f s, ratio %.2f (target <= 1.10)\n",
              first_time, cp_time, first_time / cp_time);
  std::printf("no-change run: engine %.2f s, rsync -a --delete %.2f s, ratio %.2f (target <= 0.50)\n",
              unchanged_time, rsync_time, unchanged_time / rsync_time);
  std::printf("peak memory:   %.1f MB, limit 3 x %.1f + 50 = %.1f MB\n", peak_mb, list_mb,
              memory_limit);

  fs::remove_all(work);
  return 0;
}
