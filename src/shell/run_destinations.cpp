// The destinations a run of the main program leaves out.
#include "shell/run_destinations.h"

#include <algorithm>

#include "store/destination_check.h"

namespace bk::shell {

namespace {

void add_once(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

}  // namespace

std::vector<std::string> left_out_of_run(const store::DestinationTable& table,
                                         engine::RunRequest request, std::string_view current) {
  std::vector<std::string> left_out;
  if (request == engine::RunRequest::kAllDestinations) {
    for (const std::string& entry : table.destinations) {
      if (!store::is_usable_destination(entry)) add_once(left_out, entry);
    }
    return left_out;
  }
  if (request != engine::RunRequest::kCurrentAndLinks || current.empty()) return left_out;
  for (const std::string& record : table.links) {
    std::string source, target;
    if (!store::split_link_record(record, source, target) || source != current) continue;
    if (!store::is_usable_destination(target)) add_once(left_out, target);
  }
  return left_out;
}

}  // namespace bk::shell
