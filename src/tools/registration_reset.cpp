// The registration reset: question, list file deletion, destination table reset.
#include "tools/registration_reset.h"

#include <vector>

#include "dialog/message_dialog.h"
#include "platform/files.h"
#include "store/data_file.h"
#include "store/destination_table.h"
#include "store/file_names.h"
#include "store/layout_settings.h"
#include "tools/tools_texts.h"

namespace bk::tools {

namespace {

// Asks the question, then deletes the list files, clears stale temporaries from the data and
// program folders and resets the destination table, in that order. A step that fails does not stop
// the later ones; the outcome of each is gathered in one RegistrationResetResult.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool is_list_file_name(std::string_view name) {
  const std::string_view suffix(kListFileSuffix);
  // Besides refusing a bare ".ini", this keeps the subtraction below from wrapping on shorter
  // names.
  if (name.size() <= suffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    // Only the name is folded, so kListFileSuffix has to stay lower case.
    if (ascii_lower(tail[i]) != suffix[i]) return false;
  }
  return true;
}

RegistrationResetResult delete_list_files(const std::string& data_folder) {
  RegistrationResetResult result;
  std::vector<platform::FolderEntry> entries;
  platform::ErrorCode error = 0;
  if (!platform::list_folder(data_folder, entries, error)) return result;
  for (const platform::FolderEntry& entry : entries) {
    if (entry.is_folder || !is_list_file_name(entry.name)) continue;
    const std::string path = data_folder + "\\" + entry.name;
    // A read-only list stays, as a protected file would.
    platform::FileInfo info;
    // The tests run in order: a file whose information cannot be read is never deleted, only
    // counted as left.
    if (platform::file_info(path, info, error) && !info.read_only &&
        platform::delete_file(path, error)) {
      ++result.lists_deleted;
    } else {
      ++result.lists_left;  // in use or protected: left as it is
    }
  }
  return result;
}

RegistrationResetResult run_registration_reset(const AskQuestion& ask,
                                               const std::string& program_folder) {
  const int font_unit = store::read_font_unit();
  const int answer = ask(kInitializeQuestion, font_unit);
  // The hidden sequence counts as yes; any other answer, closing included, returns the default
  // result with `confirmed` false.
  if (answer != dialog::kFirstButton && answer != dialog::kHiddenSequence) return {};

  const std::string data_folder = program_folder + "\\" + store::kDataFolder;
  RegistrationResetResult result = delete_list_files(data_folder);
  // Set after the deletion, since that assigns the whole result and would overwrite an earlier
  // value.
  result.confirmed = true;
  platform::ErrorCode error = 0;
  result.temporaries_removed = store::remove_stale_temporaries(data_folder) +
                               store::remove_stale_temporaries(program_folder);
  result.table_reset = store::reset_destination_table(error);
  return result;
}

}  // namespace bk::tools
