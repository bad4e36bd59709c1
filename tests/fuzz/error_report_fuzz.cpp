// Fuzz target: error report consolidation; the result is a subsequence of the report's lines,
// every line ends with LF, and consolidating again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/error_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bk::store;
  const std::string_view report(reinterpret_cast<const char*>(data), size);
  const std::string once = consolidate_report_text(report);
  if (!once.empty() && once.back() != '\n') std::abort();
  if (once.size() > report.size() + 1) std::abort();
  if (consolidate_report_text(once) != once) std::abort();
  // Every kept line occurs in the report, in the same order.
  std::size_t from = 0;
  std::size_t pos = 0;
  while (pos < once.size()) {
    const std::size_t end = once.find('\n', pos);
    const std::string_view line(once.data() + pos, end - pos);
    const std::size_t at = report.find(line, from);
    if (at == std::string_view::npos) std::abort();
    from = at + line.size();
    pos = end + 1;
  }
  return 0;
}
