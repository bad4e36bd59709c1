// Fuzz target: the destination table reader, and that what it reads saves and reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/destination_table.h"

// Any broken rule ends in abort(), which the fuzzer records as a crash; returning 0 means this
// input passed, however malformed it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bk::store;
  // The length travels with the view, so NUL bytes inside the input reach the parser too.
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const DestinationTable table = parse_destination_table(content);
  for (const auto* list : {&table.destinations, &table.power_off, &table.links}) {
    if (list->size() > kMaxTableEntries) std::abort();
    for (const auto& entry : *list) {
      if (!fits_entry(entry)) std::abort();
    }
  }
  if (!table.current.empty() && table.current.size() > kMaxEntryBytes) std::abort();
  // Parsed values are compared, not bytes: arbitrary input need not be in the form the formatter
  // writes.
  const DestinationTable back = parse_destination_table(format_destination_table(table));
  if (back.current != table.current || back.destinations != table.destinations ||
      back.power_off != table.power_off || back.links != table.links ||
      back.eml_option != table.eml_option) {
    std::abort();
  }
  return 0;
}
