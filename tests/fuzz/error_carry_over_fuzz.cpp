// Fuzz target: the power-off runner's carry-over of an earlier error report through
// BkList\err.txt, with real files. Input: a flag byte (bit 0: an earlier report exists, bit 1:
// a stale err.txt of some other run lies in BkList, bit 2: the run had errors), two bytes of
// length, the earlier report, then the run's error lines. At the start a report is kept as its
// byte copy and a stale copy without a report goes; at the end a run with errors leaves its
// consolidated report followed by the earlier one, a run without errors leaves the earlier
// report as it was or no report at all; a stale copy is never used; the earlier report loses
// nothing but the CR of its CR LF line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_scratch.h"
#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "store/error_report.h"

namespace {

using namespace bk;
using fuzz::check;

constexpr char kReport[] = "Y:\\report.txt";
constexpr char kCopy[] = "Y:\\BkList\\err.txt";

// A private folder as drive Y:, made once per process and removed when it ends.
void map_scratch_drive() {
  static const bool mapped = [] {
    platform::map_drive('Y', fuzz::scratch_folder("error_carry_over_fuzz"));
    platform::ErrorCode error = 0;
    check(platform::create_folder_path("Y:\\BkList", error));
    return true;
  }();
  (void)mapped;
}

std::string file_or_empty(const char* path, bool& exists) {
  std::string content;
  platform::ErrorCode error = 0;
  exists = platform::path_exists(path);
  if (exists) check(platform::read_file(path, content, error));
  return content;
}

void remove_if_there(const char* path) {
  platform::ErrorCode error = 0;
  if (platform::path_exists(path)) check(platform::delete_file(path, error));
}

// The earlier report as it comes back: the CRs that end a line (before LF or at the end)
// cut, every other byte kept.
std::string carried(std::string_view earlier) { return fuzz::without_line_end_crs(earlier); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  map_scratch_drive();
  const bool earlier_exists = data[0] & 1;
  const bool stale_copy = data[0] & 2;
  std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t earlier_size = std::min<std::size_t>(rest.size(), data[1] | data[2] << 8);
  const std::string earlier(rest.substr(0, earlier_size));
  std::string_view run_lines = rest.substr(earlier_size);

  platform::ErrorCode error = 0;
  remove_if_there(kReport);
  remove_if_there(kCopy);
  if (earlier_exists) check(platform::write_file(kReport, earlier, error));
  if (stale_copy) check(platform::write_file(kCopy, "(PGM)stale\n", error));

  std::string failed_file;
  const store::EarlierReport kept = store::keep_earlier_report(error, failed_file, kReport, kCopy);
  bool copy_exists = false;
  const std::string copy = file_or_empty(kCopy, copy_exists);
  if (earlier_exists) {
    check(kept == store::EarlierReport::kKept && copy_exists && copy == earlier);
  } else {
    check(kept == store::EarlierReport::kNone && !copy_exists);
  }

  // The run: a new report of today, its lines as the engine writes them.
  store::ErrorReport report(kReport);
  check(report.start(platform::LocalTime{2027, 1, 3, 4, 5, 6}, error));
  std::string written = store::report_header_line(platform::LocalTime{2027, 1, 3, 4, 5, 6});
  while (!run_lines.empty()) {
    std::string line(fuzz::take_line(run_lines));
    line += '\n';
    check(report.add_line(line));
    written += line;
  }
  report.close();
  bool exists = false;
  check(file_or_empty(kReport, exists) == written && exists);

  const bool errors = (data[0] & 4) != 0 || report.lines_added() > 0;
  const bool earlier_kept = kept == store::EarlierReport::kKept;
  check(store::finish_report_with_earlier(errors, earlier_kept, error, kReport, kCopy));
  const std::string left = file_or_empty(kReport, exists);
  if (errors) {
    check(exists && left == store::consolidate_report_text(written) +
                                (earlier_kept ? carried(earlier) : std::string()));
  } else if (earlier_kept) {
    check(exists && left == carried(earlier));
  } else {
    check(!exists);
  }
  return 0;
}
