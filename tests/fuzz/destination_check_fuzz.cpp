// Fuzz target: the check of the destination texts and link records read from a destination
// table. Every text it lets a program use names list files that are files directly inside
// BkList and a destination folder made of plain parts below its drive that the engine runs;
// the table's usable part holds only such texts and, with the entries left out, every entry
// of the table; its texts are kept byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/destination_paths.h"
#include "fuzz_checks.h"
#include "store/destination_check.h"
#include "store/destination_table.h"
#include "store/link_files.h"

namespace {

using namespace bk;
using fuzz::check;

void check_usable(std::string_view text) {
  check(store::fits_entry(text));
  check(fuzz::drive_path(text) && text.size() >= 4 && text[2] == '\\');
  check(fuzz::stays_below(text, text.substr(0, 2)));
  check(engine::destination_folder_is_safe(engine::destination_from_entry(text)));
  for (const char type : std::string_view("12345")) {
    const std::string list = store::destination_list_file(text, type);
    check(fuzz::stays_below(list, "BkList", fuzz::parts_of(text).size() - 1));
  }
}

bool listed_once(const std::vector<std::string>& list, const std::string& text) {
  std::size_t count = 0;
  for (const std::string& entry : list) count += entry == text;
  return count == 1;
}

// Every entry of `all` is in `usable` (in order) when `is_usable` says so, and otherwise once
// among `left_out`; `usable` holds nothing else.
void check_split(const std::vector<std::string>& all, const std::vector<std::string>& usable,
                 const std::vector<std::string>& left_out, bool (*is_usable)(std::string_view)) {
  std::size_t next = 0;
  for (const std::string& entry : all) {
    if (is_usable(entry)) {
      check(next < usable.size() && usable[next] == entry);
      ++next;
    } else {
      check(listed_once(left_out, entry));
    }
  }
  check(next == usable.size());
}

bool in_table(const store::DestinationTable& table, const std::string& text) {
  for (const auto* list : {&table.destinations, &table.power_off, &table.links}) {
    for (const std::string& entry : *list) {
      if (entry == text) return true;
    }
  }
  return text == table.current;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const store::DestinationTable table = store::parse_destination_table(content);
  const store::DestinationTable usable = store::usable_part(table);
  const std::vector<std::string> left_out = store::unusable_entries(table);

  if (!usable.current.empty()) check_usable(usable.current);
  for (const std::string& entry : usable.destinations) check_usable(entry);
  for (const std::string& entry : usable.power_off) check_usable(entry);
  for (const std::string& record : usable.links) {
    std::string source, target;
    check(store::split_link_record(record, source, target));
    check_usable(source);
    check_usable(target);
  }
  if (store::is_usable_destination(table.current)) {
    check(usable.current == table.current);
  } else {
    check(usable.current.empty() && (table.current.empty() || listed_once(left_out, table.current)));
  }
  check_split(table.destinations, usable.destinations, left_out, store::is_usable_destination);
  check_split(table.power_off, usable.power_off, left_out, store::is_usable_destination);
  check_split(table.links, usable.links, left_out, store::is_usable_link_record);
  for (const std::string& text : left_out) check(in_table(table, text));
  check(usable.eml_option == table.eml_option);
  return 0;
}
