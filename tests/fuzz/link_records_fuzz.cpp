// Fuzz target: link records and the list file names of linked destinations, read from a
// destination table. A record splits at its first " > " into a source and a target that make
// the same record again; the list files of a destination text made of a drive, a colon, a
// backslash and folder parts are files inside BkList, one plain part below it for each folder
// part.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "store/destination_table.h"
#include "store/link_files.h"

namespace {

using namespace bk;
using fuzz::check;

// "E:\鏡" or "E:\a\b": a drive, then plain parts.
bool destination_text_shape(std::string_view text) {
  return text.size() >= 4 && text[2] == '\\' && fuzz::drive_path(text);
}

void check_destination(std::string_view text) {
  if (!destination_text_shape(text)) return;
  const std::size_t folder_parts = fuzz::parts_of(text).size() - 1;
  for (const char type : std::string_view("12345")) {
    const std::string list = store::destination_list_file(text, type);
    check(list == "BkList\\" + std::string(1, text[0]) + std::string(text.substr(3)) + type +
                      ".ini");
    check(fuzz::stays_below(list, "BkList", folder_parts));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const store::DestinationTable table = store::parse_destination_table(content);
  check_destination(table.current);
  for (const std::string& entry : table.destinations) check_destination(entry);
  for (const std::string& entry : table.power_off) check_destination(entry);
  for (const std::string& record : table.links) {
    std::string source, target;
    if (!store::split_link_record(record, source, target)) {
      check(source.empty() && target.empty() &&
            record.find(store::kLinkSeparator) == std::string::npos);
      continue;
    }
    check(source.find(store::kLinkSeparator) == std::string::npos);
    check(source + store::kLinkSeparator + target == record);
    std::string again;
    check(store::make_link_record(source, target, again) && again == record);
    check_destination(source);
    check_destination(target);
  }
  return 0;
}
