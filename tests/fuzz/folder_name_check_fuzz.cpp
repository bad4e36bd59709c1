// Fuzz target: the folder-name check of destination registration. Input: the first line is
// the program folder, the rest the typed folder name. A name it accepts is one folder on the
// drive, whole characters only (every lead byte with its trail byte), none a control byte or
// one of \ / : * ? " < > |, not "." or "..", not ending in a space or a dot; its destination
// text is one table entry that the engine runs and that the table check takes as usable (the
// same check as for a text read back from the table); and each of its list files is one file
// in BkList, within the path limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/destination_paths.h"
#include "fuzz_checks.h"
#include "shell/folder_name_check.h"
#include "store/destination_check.h"
#include "store/destination_table.h"
#include "store/link_files.h"

namespace {

using namespace bk;
using fuzz::check;

bool forbidden(unsigned char c) {
  return c < 0x20 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) !=
                         std::string_view::npos;
}

std::size_t characters(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += fuzz::char_at(s, i)) ++count;
  return count;
}

void check_accepted(std::string_view folder, std::string_view program_folder) {
  check(!folder.empty() && folder != "." && folder != "..");
  std::size_t last = 0;
  for (std::size_t i = 0; i < folder.size(); i += fuzz::char_at(folder, i)) {
    last = i;
    if (fuzz::char_at(folder, i) != 1) continue;
    const unsigned char c = static_cast<unsigned char>(folder[i]);
    check(!forbidden(c) && !fuzz::lead(c));
  }
  if (fuzz::char_at(folder, last) == 1) check(folder[last] != ' ' && folder[last] != '.');
  check(fuzz::plain_part(folder));

  const std::string destination = "Q:\\" + std::string(folder);
  check(store::fits_entry(destination));
  check(fuzz::stays_below(destination, "Q:", 1));
  check(engine::destination_folder_is_safe(engine::destination_from_entry(destination)));
  check(store::is_usable_destination(destination));
  for (const char type : std::string_view("12345")) {
    const std::string list = store::destination_list_file(destination, type);
    check(list == "BkList\\Q" + std::string(folder) + type + ".ini");
    check(fuzz::stays_below(list, "BkList", 1));
    check(characters(program_folder) + 1 + characters(list) <= shell::kMaxPathCharacters);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view program_folder = fuzz::take_line(input);
  const std::string_view folder = input;
  if (shell::check_folder_name(folder, program_folder) == shell::FolderNameProblem::kNone) {
    check_accepted(folder, program_folder);
  }
  return 0;
}
