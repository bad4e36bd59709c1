// Benchmark of the backup engine as the programs run it: one type-3 list over a generated
// tree, backed up from scratch against `cp -a` and again unchanged against
// `rsync -a --delete`, with and without a running progress thread (its painter draws
// nothing), and the peak memory of the unchanged run against 2 x the list file + 30 MB.
//
//   engine_bench [files=100000] [folders=files/50] [rounds=3] [work folder=/tmp] [empty]
//
// Every side is one whole process started and waited for the same way (the engine is this
// program again with --run), timed from the start to the end of the process; memory is
// the process's peak resident size. Each round runs all sides one after the other, in
// turned order every other round; the figures are the medians of the rounds, with the
// spread of the rounds beside them.
// With `empty` every file is empty and the destination is made by `cp -a`: no first runs,
// only the unchanged runs and the memory (for a million files without 10 GB of data).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/progress_thread.h"
#include "engine/run_driver.h"
#include "platform/drive_map_posix.h"
#include "platform/system.h"
#include "store/error_report.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"
#include "support/blank_painter.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMiB = 1024.0 * 1024.0;

struct ProcessResult {
  double seconds = 0;
  double peak_mib = 0;
  bool ok = false;
};

// Starts `arguments` as a process (no shell), waits for it and gives its wall time and
// peak resident size.
ProcessResult run_process(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  ProcessResult result;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peak_mib = usage.ru_maxrss / 1024.0;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!result.ok) std::fprintf(stderr, "failed: %s\n", arguments[0].c_str());
  return result;
}

void settle_disk() { run_process({"sync"}); }

// Reads every file below `folder` once, so that a first run and `cp -a` both copy from the
// page cache: the machine may have pushed the tree's pages out since the last side read
// them, and whichever side came first would read them back from the disk.
void warm_tree(const std::string& folder) {
  std::vector<char> buffer(1 << 17);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    FILE* in = std::fopen(entry.path().c_str(), "rb");
    if (in == nullptr) continue;
    while (std::fread(buffer.data(), 1, buffer.size(), in) == buffer.size()) {
    }
    std::fclose(in);
  }
}

// Sizes from a fixed seed: nine in ten files up to 8 KiB, the rest up to 128 KiB.
std::uint64_t next_size(std::mt19937_64& random) {
  if (random() % 10 != 0) return random() % 8193;
  return 8192 + random() % (120 * 1024 + 1);
}

struct Tree {
  std::string list_lines;
  std::uint64_t bytes = 0;
};

// Writes `files` files spread over `folders` folders (in groups of 50 under top folders)
// below native/tree, and gives their list lines.
Tree make_tree(const std::string& native, int files, int folders, bool empty) {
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
      const std::uint64_t size = empty ? 0 : next_size(random);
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

// --run: one whole run of the destination Q:\BK as a program does it.
int run_engine_process(const std::string& work, bool with_thread) {
  bk::platform::map_drive('P', work + "/src");
  bk::platform::map_drive('Q', work + "/dst");
  bk::platform::set_current_folder(work + "/program");
  bk::store::DestinationTable table;
  table.current = "Q:\\BK";
  table.destinations = {"Q:\\BK"};

  bk::engine::ProgressProtocol progress;
  bktest::BlankPainter painter;
  bk::engine::ProgressThread thread;
  if (with_thread && !thread.start(progress, painter)) return 2;
  bk::store::ErrorReport report;
  bk::engine::EngineServices services{progress, {}, report};
  bk::engine::RunState run;
  run.eml_option = false;
  const bk::engine::Destination destination =
      bk::engine::destination_from_entry(table.destinations[0]);
  bk::engine::run_whole(run, services, table, bk::engine::RunRequest::kAllDestinations,
                        destination, table.current, {});
  thread.stop();
  return run.errors_occurred ? 3 : 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
  std::vector<double> values;
  void add(double v) { values.push_back(v); }
  double mid() const { return median(values); }
  double low() const { return *std::min_element(values.begin(), values.end()); }
  double high() const { return *std::max_element(values.begin(), values.end()); }
};

void print_ratio(const char* what, const Series& ours, const Series& theirs,
                 const char* reference, double goal) {
  Series ratios;
  for (std::size_t i = 0; i < ours.values.size(); ++i) {
    ratios.add(ours.values[i] / theirs.values[i]);
  }
  std::printf("%-34s %6.3f s  %-18s %6.3f s  ratio %.2f (rounds %.2f-%.2f)  goal <= %.2f %s\n",
              what, ours.mid(), reference, theirs.mid(), ratios.mid(), ratios.low(),
              ratios.high(), goal, ratios.mid() <= goal ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--run") == 0) {
    return run_engine_process(argv[2], std::strcmp(argv[3], "thread") == 0);
  }
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int folders = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2])
                                                          : std::max(1, files / 50);
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const std::string base = argc > 4 ? argv[4] : "/tmp";
  const bool empty = argc > 5 && std::strcmp(argv[5], "empty") == 0;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // rounds show as they end, also into a file
  std::string work = base + "/engine_bench.XXXXXX";
  if (mkdtemp(work.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  const std::string source = work + "/src", destination = work + "/dst";
  const std::string copy = work + "/cp", program = work + "/program";
  fs::create_directories(source);
  fs::create_directories(destination);
  fs::create_directories(copy);
  fs::create_directories(program + "/BkList");

  std::printf("generating %d %sfiles in %d folders under %s\n", files, empty ? "empty " : "",
              folders, work.c_str());
  Tree tree = make_tree(source, files, folders, empty);
  bk::platform::set_current_folder(program);
  bk::store::ListText list = bk::store::make_list_text(std::move(tree.list_lines));
  bk::store::sort_lines(list);
  bk::platform::ErrorCode error = 0;
  const std::string list_file = bk::store::list_file_name('Q', "BK", '3');
  bk::store::save_list(list_file, list, error);
  const double list_mib = static_cast<double>(list.bytes.size()) / kMiB;
  list = bk::store::ListText();
  std::printf("tree: %.1f MiB of files, list file %.1f MiB, %ld cores, load average ",
              tree.bytes / kMiB, list_mib, sysconf(_SC_NPROCESSORS_ONLN));
  double load[3] = {};
  if (getloadavg(load, 3) == 3) std::printf("%.2f %.2f %.2f\n", load[0], load[1], load[2]);

  const std::vector<std::string> engine_with = {self, "--run", work, "thread"};
  const std::vector<std::string> engine_without = {self, "--run", work, "none"};
  const std::vector<std::string> rsync = {"rsync", "-a", "--delete", source + "/tree/",
                                          copy + "/tree/"};
  Series cp_time, first_time, rsync_time, unchanged_with, unchanged_without, peak_with,
      peak_without, rsync_peak;
  if (empty) {
    run_process({"cp", "-a", source + "/tree", copy + "/"});
    fs::create_directories(destination + "/BK");
    run_process({"cp", "-a", source + "/tree", destination + "/BK/"});
  } else {
    // Each side starts from its own empty target, the source read just before and nothing
    // left to write back; the order turns every round as for the unchanged runs.
    const auto time_cp = [&] {
      fs::remove_all(copy + "/tree");
      warm_tree(source + "/tree");
      settle_disk();
      return run_process({"cp", "-a", source + "/tree", copy + "/"}).seconds;
    };
    const auto time_first_run = [&] {
      fs::remove_all(destination + "/BK");
      warm_tree(source + "/tree");
      settle_disk();
      return run_process(engine_with).seconds;
    };
    for (int round = 0; round < rounds; ++round) {
      double theirs = 0, ours = 0;
      if (round % 2 == 0) {
        theirs = time_cp();
        ours = time_first_run();
      } else {
        ours = time_first_run();
        theirs = time_cp();
      }
      cp_time.add(theirs);
      first_time.add(ours);
      std::printf("round %d: first run cp -a %.3f s, engine + progress thread %.3f s\n",
                  round + 1, theirs, ours);
    }
    settle_disk();
  }
  for (int round = 0; round < rounds; ++round) {
    // The order turns every round, so that no side always runs first after another.
    ProcessResult theirs, without, with;
    if (round % 2 == 0) {
      theirs = run_process(rsync);
      without = run_process(engine_without);
      with = run_process(engine_with);
    } else {
      with = run_process(engine_with);
      without = run_process(engine_without);
      theirs = run_process(rsync);
    }
    rsync_time.add(theirs.seconds);
    rsync_peak.add(theirs.peak_mib);
    unchanged_without.add(without.seconds);
    peak_without.add(without.peak_mib);
    unchanged_with.add(with.seconds);
    peak_with.add(with.peak_mib);
    std::printf("round %d: unchanged rsync %.3f s, engine %.3f s, engine + progress thread %.3f s\n",
                round + 1, theirs.seconds, without.seconds, with.seconds);
  }

  std::printf("\n%d files, %d folders, %d rounds (medians; ratio spread over the rounds)\n",
              files, folders, rounds);
  if (!empty) print_ratio("first run (progress thread)", first_time, cp_time, "cp -a", 1.0);
  print_ratio("unchanged run (progress thread)", unchanged_with, rsync_time,
              "rsync -a --delete", 0.5);
  print_ratio("unchanged run (no thread)", unchanged_without, rsync_time, "rsync -a --delete",
              0.5);
  const double limit = 2 * list_mib + 30e6 / kMiB;
  std::printf("peak memory, unchanged run         %.1f MiB (no thread %.1f MiB; rsync %.1f MiB)"
              "  limit 2 x %.1f + 28.6 = %.1f MiB %s\n",
              peak_with.high(), peak_without.high(), rsync_peak.high(), list_mib, limit,
              peak_with.high() <= limit ? "met" : "NOT MET");

  // To look at one side alone: keep the tree and run `engine_bench --run WORK thread`.
  if (std::getenv("ENGINE_BENCH_KEEP") == nullptr) fs::remove_all(work);
  return 0;
}
