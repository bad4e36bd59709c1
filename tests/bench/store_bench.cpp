// Times the whole-line sort and the within-type duplicate removal of generated lines
// against `LC_ALL=C sort` of the same lines, and the error report consolidation of 100,000
// lines against `tac | awk | tac`, which keeps the same lines (the last of equal texts
// after the five-byte tag).
//
// Usage: store_bench [line count=1000000] [rounds=3]
//
// Every side is a whole process that reads its input file and writes its output file (our
// side is this program again with --sort, --remove-duplicates or --consolidate), started
// and waited for the same way and timed from start to end; memory is the process's peak
// resident size. Each round runs the sides one after the other, in turned order every other
// round, each side after a `sync`. The figures are the medians of the rounds, with the spread beside them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "store/error_report.h"
#include "store/list_duplicates.h"
#include "store/list_line.h"
#include "store/list_sort.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1024.0 * 1024.0;

// The path (folder TAB name) of generated line `j`: a few levels of folders, many files
// per folder.
std::string generated_path(std::uint64_t j, char drive) {
  std::mt19937_64 random(j);
  const unsigned long long n = random();
  const int group = static_cast<int>(n % 20000);
  char path[200];
  std::snprintf(path, sizeof path, "%c:\\Users\\me\\Documents\\project%03d\\sub%02d\tfile%llu.dat",
                drive, group / 100, group % 100, (n >> 16) % 100000);
  return path;
}

// Lines of a large registration in random order; one line in a hundred repeats the
// within-type key of an earlier line from another drive.
std::string generate_lines(int count) {
  std::mt19937_64 random(12345);
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 80);
  for (int i = 0; i < count; ++i) {
    const unsigned long long n = random();
    const bool repeat = i > 0 && n % 100 == 0;
    const std::string path = repeat ? generated_path((n >> 8) % static_cast<unsigned>(i), 'D')
                                    : generated_path(static_cast<std::uint64_t>(i), 'C');
    bk::store::append_file_line(text, path, '3', (n >> 40) % 100000000);
  }
  return text;
}

// A report of `count` lines; one in ten repeats an earlier line's text with another tag.
std::string generate_report(int count) {
  std::mt19937_64 random(54321);
  std::string report = "header of the report\n";
  const char* const tags[] = {"(SYS)", "(CPY)", "(UPD)", "(ADD)"};
  for (int i = 0; i < count; ++i) {
    const unsigned long long n = random();
    const bool repeat = i > 0 && n % 10 == 0;
    const int text = repeat ? static_cast<int>((n >> 8) % static_cast<unsigned>(i)) : i;
    report += tags[n % 4];
    report += "ドライブ Q:\\ の空き領域不足のためコピーしません。C:\\data\\file" +
              std::to_string(text) + ".txt\n";
  }
  return report;
}

// The whole file in one read into a string of its size, as the list files are read.
std::string read_all(const std::string& path) {
  std::string content;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return content;
  std::fseek(in, 0, SEEK_END);
  const long size = std::ftell(in);
  std::fseek(in, 0, SEEK_SET);
  content.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  content.resize(std::fread(content.data(), 1, content.size(), in));
  std::fclose(in);
  return content;
}

bool write_all(const std::string& path, const std::string& content) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
  return std::fclose(out) == 0 && written;
}

// Our side of a comparison as a process of its own: read, work, write.
int run_step(const std::string& step, const std::string& in, const std::string& out) {
  if (step == "--consolidate") {
    return write_all(out, bk::store::consolidate_report_text(read_all(in))) ? 0 : 1;
  }
  bk::store::ListText list;
  list.bytes = read_all(in);
  if (step == "--sort") {
    bk::store::sort_lines(list);
  } else {
    bk::store::remove_within_type_duplicates(list, nullptr);
  }
  return write_all(out, list.bytes) ? 0 : 1;
}

struct ProcessResult {
  double seconds = 0;
  double peak_mib = 0;
};

// Starts `arguments` (no shell; LC_ALL=C in its environment), waits for it and gives its
// wall time and peak resident size.
ProcessResult run_process(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    setenv("LC_ALL", "C", 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  ProcessResult result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.peak_mib = usage.ru_maxrss / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed: %s\n", arguments[0].c_str());
  }
  return result;
}

struct Series {
  std::vector<double> values;
  void add(double v) { values.push_back(v); }
  double at(double fraction) const {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(fraction * (sorted.size() - 1) + 0.5)];
  }
  double mid() const { return at(0.5); }
  double low() const { return at(0); }
  double high() const { return at(1); }
};

Series ratios_of(const Series& ours, const Series& theirs) {
  Series ratios;
  for (std::size_t i = 0; i < ours.values.size(); ++i) ratios.add(ours.values[i] / theirs.values[i]);
  return ratios;
}

void print_time(const char* what, const Series& times) {
  std::printf("%-40s %6.3f s (rounds %.3f-%.3f)\n", what, times.mid(), times.low(), times.high());
}

void print_goal(const char* what, const Series& ratios, double goal) {
  std::printf("  %-38s ratio %.2f (rounds %.2f-%.2f)  goal <= %.2f %s\n", what, ratios.mid(),
              ratios.low(), ratios.high(), goal, ratios.mid() <= goal ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && argv[1][0] == '-' && argv[1][1] == '-') return run_step(argv[1], argv[2], argv[3]);
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  char self_path[4096] = {};
  if (readlink("/proc/self/exe", self_path, sizeof self_path - 1) <= 0) return 1;
  const std::string self = self_path;
  const std::string base = "/tmp/store_bench_" + std::to_string(getpid());
  const std::string in = base + ".in", ours = base + ".ours", theirs = base + ".theirs";
  const std::string removed = base + ".removed";

  const std::string lines = generate_lines(count);
  write_all(in, lines);
  const double list_mib = lines.size() / kMiB;
  double load[3] = {};
  getloadavg(load, 3);
  std::printf("lines %d (%.1f MiB), %ld cores, load average %.2f %.2f %.2f\n", count, list_mib,
              sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);

  Series sort_time, removal_time, system_sort, single_sort, sort_peak, removal_peak;
  bool same_order = true;
  // Every side writes a new file: overwriting the one the side before has just written
  // would make it wait for that file's write-back, as much as the write-back has started.
  // And every side starts once everything written before is on the disk: the write-back of
  // the 65 MB the side before wrote (or of the input, before the first round) would
  // otherwise fall into its time.
  const auto fresh = [](const std::string& path) {
    std::remove(path.c_str());
    sync();
  };
  for (int round = 0; round < rounds; ++round) {
    // The order turns every round: whichever side runs right after another finds the
    // machine busy with the write-back of the file that side has just written.
    ProcessResult system, sorted, single, removal;
    const auto run_system = [&] {
      fresh(theirs);
      system = run_process({"sort", "-o", theirs, in});
    };
    const auto run_sort = [&] {
      fresh(ours);
      sorted = run_process({self, "--sort", in, ours});
      same_order = same_order && read_all(ours) == read_all(theirs);
    };
    const auto run_single = [&] {
      fresh(theirs);
      single = run_process({"sort", "--parallel=1", "-o", theirs, in});
    };
    const auto run_removal = [&] {
      fresh(removed);
      removal = run_process({self, "--remove-duplicates", in, removed});
    };
    if (round % 2 == 0) {
      run_system();
      run_sort();
      run_single();
      run_removal();
    } else {
      // Our sort is checked against what `sort --parallel=1` has just written.
      run_removal();
      run_single();
      run_sort();
      run_system();
    }
    std::printf("round %d (%s first): sort %.3f s, LC_ALL=C sort %.3f s (%.2f), "
                "--parallel=1 %.3f s, duplicate removal %.3f s\n",
                round + 1, round % 2 == 0 ? "LC_ALL=C sort" : "ours", sorted.seconds,
                system.seconds, sorted.seconds / system.seconds, single.seconds,
                removal.seconds);
    system_sort.add(system.seconds);
    sort_time.add(sorted.seconds);
    single_sort.add(single.seconds);
    removal_time.add(removal.seconds);
    sort_peak.add(sorted.peak_mib);
    removal_peak.add(removal.peak_mib);
  }
  const std::string kept = read_all(removed);
  std::remove(removed.c_str());
  const int left = static_cast<int>(std::count(kept.begin(), kept.end(), '\n'));

  const int report_count = 100000;
  write_all(in, generate_report(report_count));
  const std::string consolidated = bk::store::consolidate_report_text(read_all(in));
  Series consolidation_time, awk_time;
  bool same_report = true;
  const std::string awk = "tac " + in + " | awk '!seen[substr($0, 6)]++' | tac >" + theirs;
  const std::string ours_command = "'" + self + "' --consolidate " + in + " " + ours;
  for (int round = 0; round < rounds; ++round) {
    const auto run_awk = [&] {
      fresh(theirs);
      awk_time.add(run_process({"sh", "-c", awk}).seconds);
    };
    const auto run_ours = [&] {
      fresh(ours);
      consolidation_time.add(run_process({"sh", "-c", ours_command}).seconds);
    };
    if (round % 2 == 0) {
      run_awk();
      run_ours();
    } else {
      run_ours();
      run_awk();
    }
    same_report = same_report && read_all(theirs) == consolidated && read_all(ours) == consolidated;
  }
  std::remove(in.c_str());
  std::remove(ours.c_str());
  std::remove(theirs.c_str());

  std::printf("\nwhole processes, medians of %d rounds\n", rounds);
  print_time("whole-line sort", sort_time);
  print_time("LC_ALL=C sort", system_sort);
  print_time("LC_ALL=C sort --parallel=1", single_sort);
  print_goal("whole-line sort / LC_ALL=C sort", ratios_of(sort_time, system_sort), 0.8);
  std::printf("  same order as sort: %s\n", same_order ? "yes" : "NO");
  std::printf("%-40s %6.3f s (rounds %.3f-%.3f), %d lines left\n", "within-type duplicate removal",
              removal_time.mid(), removal_time.low(), removal_time.high(), left);
  print_goal("duplicate removal / whole-line sort", ratios_of(removal_time, sort_time), 1.2);
  const double limit = 2 * list_mib + 30e6 / kMiB;
  std::printf("peak memory: sort %.1f MiB, duplicate removal %.1f MiB; limit 2 x %.1f + 28.6 = "
              "%.1f MiB %s\n",
              sort_peak.high(), removal_peak.high(), list_mib, limit,
              std::max(sort_peak.high(), removal_peak.high()) <= limit ? "met" : "NOT MET");
  print_time("report consolidation (100,000 lines)", consolidation_time);
  print_time("tac | awk | tac", awk_time);
  std::printf("  same lines: %s\n", same_report ? "yes" : "NO");
  return same_order && same_report ? 0 : 1;
}
