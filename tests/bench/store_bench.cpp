// Times the list sort and the within-type duplicate removal over generated lines and
// compares with `LC_ALL=C sort` of the same lines in the same run; then times the error
// report consolidation of 100,000 lines against `tac | awk | tac`, which keeps the same
// lines (the last of equal texts after the five-byte tag).
//
// Usage: store_bench [line count] (default 1,000,000). Prints one figure per step.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "store/error_report.h"
#include "store/list_duplicates.h"
#include "store/list_line.h"
#include "store/list_sort.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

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

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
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

void write_all(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const std::string lines = generate_lines(count);

  bk::store::ListText sorted = bk::store::make_list_text(lines);
  auto start = Clock::now();
  bk::store::sort_lines(sorted);
  const double sort_time = seconds_since(start);

  bk::store::ListText deduplicated = bk::store::make_list_text(lines);
  start = Clock::now();
  const bk::store::DuplicateRemoval removal =
      bk::store::remove_within_type_duplicates(deduplicated, nullptr);
  const double removal_time = seconds_since(start);

  bk::store::ListText grouped = deduplicated;
  start = Clock::now();
  bk::store::folder_sort(grouped);
  const double folder_time = seconds_since(start);

  const std::string base = "/tmp/store_bench_" + std::to_string(getpid());
  write_all(base + ".in", lines);
  const std::string command = "LC_ALL=C sort -o " + base + ".out " + base + ".in";
  start = Clock::now();
  const int sort_status = std::system(command.c_str());
  const double system_sort_time = seconds_since(start);
  const bool same_order = sort_status == 0 && read_all(base + ".out") == sorted.bytes;
  std::remove((base + ".in").c_str());
  std::remove((base + ".out").c_str());

  const int report_count = 100000;
  const std::string report = generate_report(report_count);
  start = Clock::now();
  const std::string consolidated = bk::store::consolidate_report_text(report);
  const double consolidation_time = seconds_since(start);
  write_all(base + ".in", report);
  const std::string awk_command =
      "tac " + base + ".in | LC_ALL=C awk '!seen[substr($0, 6)]++' | tac >" + base + ".out";
  start = Clock::now();
  const int awk_status = std::system(awk_command.c_str());
  const double awk_time = seconds_since(start);
  const bool same_report = awk_status == 0 && read_all(base + ".out") == consolidated;
  std::remove((base + ".in").c_str());
  std::remove((base + ".out").c_str());

  std::printf("lines                         %d (%zu bytes)\n", count, lines.size());
  std::printf("whole-line sort               %.3f s\n", sort_time);
  std::printf("within-type duplicate removal %.3f s (%d lines removed, %d left)\n", removal_time,
              removal.removed_lines, deduplicated.line_count);
  std::printf("folder sort of the result     %.3f s (%d folders)\n", folder_time,
              grouped.folder_count);
  std::printf("LC_ALL=C sort                 %.3f s (same order: %s)\n", system_sort_time,
              same_order ? "yes" : "NO");
  std::printf("report consolidation          %.3f s (%d lines, %zu bytes kept)\n",
              consolidation_time, report_count, consolidated.size());
  std::printf("tac | awk | tac               %.3f s (same lines: %s)\n", awk_time,
              same_report ? "yes" : "NO");
  return same_order && same_report ? 0 : 1;
}
