// Fuzz target: error report consolidation against the rule taken literally (each line
// compared with every later line after the five-byte tag), every kept line ending with LF,
// and consolidating again changing nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/error_report.h"

namespace {

constexpr std::size_t kTag = 5;

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

// Equal texts after the tag; a line shorter than a tag equals only the same line.
bool same_text(std::string_view a, std::string_view b) {
  if (a.size() < kTag || b.size() < kTag) return a.size() < kTag && b.size() < kTag && a == b;
  return a.substr(kTag) == b.substr(kTag);
}

std::string model(std::string_view report) {
  const std::vector<std::string_view> lines = lines_of(report);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool later_equal = false;
    for (std::size_t j = i + 1; j < lines.size() && !later_equal; ++j) {
      later_equal = same_text(lines[i], lines[j]);
    }
    if (later_equal) continue;
    out += lines[i];
    out += '\n';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bk::store;
  if (size > 8192) return 0;  // the model compares every pair
  const std::string_view report(reinterpret_cast<const char*>(data), size);
  const std::string once = consolidate_report_text(report);
  if (once != model(report)) std::abort();
  if (consolidate_report_text(once) != once) std::abort();
  return 0;
}
