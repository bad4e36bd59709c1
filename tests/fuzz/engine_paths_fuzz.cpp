// Fuzz target: the engine's checks of list lines and destination folder names. Input: the
// first line is a destination entry ("E:\鏡"), the rest a list text. Every line the engine
// would act on (well-formed, folder field and name safe) builds a source path on its own
// drive and a destination path strictly below the destination folder, one part per folder
// part and one for the name, none of them empty, "." or ".." or holding a second drive; a
// root folder field gives the destination folder itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/destination_paths.h"
#include "fuzz_checks.h"
#include "store/list_line.h"

namespace {

using namespace bk;
using fuzz::check;

constexpr char kFolderOnlyName[] = "\b\b\b";

void check_line(const engine::Destination& destination, const store::ListLine& line) {
  const std::string_view folder = line.folder();
  const std::string_view name = line.name();
  if (!engine::folder_field_is_safe(folder) || !engine::name_is_safe(name)) return;

  check(fuzz::drive_path(folder));
  const std::size_t folder_parts = fuzz::parts_of(folder).size() - 1;
  check(engine::is_root_folder_field(folder) == (folder_parts == 0));

  const std::string base = destination.base();
  const std::string to_folder = engine::destination_folder(destination, folder);
  if (folder_parts == 0) {
    check(to_folder == base + "\\");
  } else {
    check(fuzz::stays_below(to_folder, base, folder_parts, true));
  }
  check(fuzz::drive_path(engine::source_folder(folder), true));
  check(engine::source_root(folder) == std::string(folder.substr(0, 2)) + "\\");
  if (name == kFolderOnlyName) return;

  check(fuzz::plain_part(name));
  check(fuzz::stays_below(engine::destination_path(destination, folder, name), base,
                          folder_parts + 1));
  check(fuzz::drive_path(engine::source_path(folder, name)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view entry = fuzz::take_line(input);
  // The drive letter, colon and backslash are the destination check's; the engine runs a
  // destination only when its folder name passes, and from there on builds every path below it.
  if (entry.size() < 4 || !fuzz::is_drive(entry.substr(0, 2)) || entry[2] != '\\') return 0;
  const engine::Destination destination = engine::destination_from_entry(entry);
  check(engine::destination_entry(destination) == entry);
  if (!engine::destination_folder_is_safe(destination)) return 0;
  check(fuzz::drive_path(destination.base()));

  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(input, pos, line)) {
    if (line.well_formed) check_line(destination, line);
  }
  return 0;
}
