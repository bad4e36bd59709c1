// Fuzz target: link records and the list file names of linked destinations, read from a
// destination table. A record splits at its first " > " into a source and a target that make
// the same record again. Every destination text the table check takes as usable (the current
// destination, destinations, power-off entries, both sides of a usable link record) is a drive,
// a colon, a backslash and plain folder parts, one the engine runs, and its list files are
// files inside BkList, one plain part below it for each folder part; the table's usable part
// is exactly its usable entries in order, and the unusable entries are the others.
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

// "E:\鏡" or "E:\a\b": a drive, then plain parts.
bool destination_text_shape(std::string_view text) {
  return text.size() >= 4 && text[2] == '\\' && fuzz::drive_path(text);
}

// A text the check takes: what it names stays inside BkList and inside its drive.
void check_destination(std::string_view text) {
  if (!store::is_usable_destination(text)) return;
  check(destination_text_shape(text) && store::fits_entry(text));
  check(engine::destination_folder_is_safe(engine::destination_from_entry(text)));
  const std::size_t folder_parts = fuzz::parts_of(text).size() - 1;
  for (const char type : std::string_view("12345")) {
    const std::string list = store::destination_list_file(text, type);
    check(list == "BkList\\" + std::string(1, text[0]) + std::string(text.substr(3)) + type +
                      ".ini");
    check(fuzz::stays_below(list, "BkList", folder_parts));
  }
}

std::vector<std::string> usable_only(const std::vector<std::string>& entries, bool links) {
  std::vector<std::string> kept;
  for (const std::string& entry : entries) {
    if (links ? store::is_usable_link_record(entry) : store::is_usable_destination(entry)) {
      kept.push_back(entry);
    }
  }
  return kept;
}

void check_usable_part(const store::DestinationTable& table) {
  const store::DestinationTable usable = store::usable_part(table);
  check(usable.current == (store::is_usable_destination(table.current) ? table.current : ""));
  check(usable.destinations == usable_only(table.destinations, false));
  check(usable.power_off == usable_only(table.power_off, false));
  check(usable.links == usable_only(table.links, true));
  check(usable.eml_option == table.eml_option);

  // The unusable entries: each text once, none of them usable, every unusable entry among them.
  const std::vector<std::string> unusable = store::unusable_entries(table);
  for (std::size_t i = 0; i < unusable.size(); ++i) {
    check(!store::is_usable_destination(unusable[i]) || !store::is_usable_link_record(unusable[i]));
    for (std::size_t j = 0; j < i; ++j) check(unusable[i] != unusable[j]);
  }
  const auto listed = [&](const std::string& text) {
    for (const std::string& u : unusable) {
      if (u == text) return true;
    }
    return false;
  };
  if (!table.current.empty() && !store::is_usable_destination(table.current)) {
    check(listed(table.current));
  }
  for (const auto* list : {&table.destinations, &table.power_off}) {
    for (const std::string& entry : *list) {
      if (!store::is_usable_destination(entry)) check(listed(entry));
    }
  }
  for (const std::string& record : table.links) {
    if (!store::is_usable_link_record(record)) check(listed(record));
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
      check(!store::is_usable_link_record(record));
      continue;
    }
    check(source.find(store::kLinkSeparator) == std::string::npos);
    check(source + store::kLinkSeparator + target == record);
    std::string again;
    check(store::make_link_record(source, target, again) && again == record);
    check(store::is_usable_link_record(record) ==
          (store::is_usable_destination(source) && store::is_usable_destination(target)));
    check_destination(source);
    check_destination(target);
  }
  check_usable_part(table);
  return 0;
}
