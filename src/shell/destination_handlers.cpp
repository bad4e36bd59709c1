// Registering, deleting and choosing destinations and power-off destinations.
#include "shell/destination_handlers.h"

#include "dialog/message_dialog.h"
#include "platform/files.h"
#include "platform/name_compare.h"
#include "platform/volumes.h"
#include "shell/box_entries.h"
#include "shell/destination_texts.h"
#include "shell/folder_name_check.h"
#include "shell/shell_message.h"
#include "shell/table_lists.h"
#include "store/destination_check.h"
#include "store/destination_table.h"
#include "store/link_files.h"

namespace bk::shell {

namespace {

// Names differing only in letter case are one folder with one set of list files.
bool is_registered(const std::vector<std::string>& destinations, std::string_view destination) {
  for (const std::string& registered : destinations) {
    if (registered == destination || platform::paths_equal(registered, destination)) return true;
  }
  return false;
}

// Guarantees at least three characters, which register_destination relies on when it splits the
// entry at position 3. "E:\" alone passes and yields an empty label.
bool is_drive_root_entry(std::string_view entry) {
  return entry.size() >= 3 && entry[1] == ':' && entry[2] == '\\';
}

// Returns null for kNone, so it may be called only once a problem has been found, as
// register_destination does.
const char* folder_name_message(FolderNameProblem problem) {
  switch (problem) {
    case FolderNameProblem::kEmpty: return kNoFolderName;
    case FolderNameProblem::kBadCharacter: return kFolderNameBadCharacter;
    case FolderNameProblem::kDots: return kFolderNameDots;
    case FolderNameProblem::kBadEnd: return kFolderNameBadEnd;
    case FolderNameProblem::kTooLong: return kFolderNameTooLong;
    case FolderNameProblem::kNone: break;
  }
  return nullptr;
}

void tell(const dialog::Ask& ask, const std::string& text) { ask(text, dialog::kPlainMode); }

// A deletion question: only "はい" goes on (the close mark cancels).
bool confirmed_deletion(const dialog::Ask& ask, const std::string& question) {
  const int answer = ask(question, dialog::kQuestionMode);
  // Every answer other than the second button and the close mark counts as consent.
  return answer != dialog::kSecondButton && answer != dialog::kClosed;
}

}  // namespace

// Clears the current destination in both places that hold it: the table's text and the list
// screen's parsed form. The two are tested separately because they can differ, and the list
// screen's form is reset only if it names this destination.
void forget_if_current(ShellState& state, std::string_view destination) {
  // A current destination that could not be used is only the table's.
  if (state.table.current == destination) state.table.current.clear();
  if (current_destination_text(state) != destination) return;
  state.list_screen.work.current = engine::Destination();
  state.table.current.clear();
}

// Turns the parsed current destination back into the form table entries have, so the two can be
// compared as text. Empty when none is chosen.
std::string current_destination_text(const ShellState& state) {
  if (state.list_screen.work.current.drive == 0) return {};
  return engine::destination_entry(state.list_screen.work.current);
}

// Call it only after the entry has been removed from the table; otherwise the entry finds itself
// among the registered ones and nothing is deleted. A failed deletion is ignored, and the
// destination stays unregistered all the same.
void delete_lists_no_one_else_uses(const ShellState& state, std::string_view destination) {
  // Compared as the file system names files, so a remaining destination whose list files are
  // the same files keeps them (full-width letters fold too on Windows).
  if (is_registered(state.table.destinations, destination)) return;
  // A text that cannot name files has none of its own: its "list files" lie elsewhere.
  if (!store::is_usable_destination(destination)) return;
  platform::ErrorCode ignored = 0;
  store::delete_destination_lists(destination, ignored);
}

// Builds the destination from the drive entry's root and the folder name. With "E:\USB" and "鏡"
// the root is "E:\", the label "USB" and the destination "E:\鏡". The checks run from the name to
// the table to the drive, and the table's destinations change only in the last line, so a refusal
// leaves them as they were.
bool register_destination(ShellState& state, const dialog::Ask& ask,
                          std::string_view drive_entry, std::string_view folder,
                          std::string_view program_folder) {
  if (!is_drive_root_entry(drive_entry)) return false;
  const FolderNameProblem problem = check_folder_name(folder, program_folder);
  if (problem != FolderNameProblem::kNone) {
    tell(ask, message_text(kNoFolderNameFormat, {drive_entry, folder_name_message(problem)}));
    return false;
  }
  // Stored before the remaining checks because their messages show the label. It stays stored even
  // if the registration is then refused.
  set_label(state.volume_labels, drive_entry, drive_entry.substr(3));
  const std::string root(drive_entry.substr(0, 3));
  const std::string destination = root + std::string(folder);
  const std::string& label = label_of(state.volume_labels, destination);
  if (is_registered(state.table.destinations, destination)) {
    tell(ask, message_text(kAlreadyRegisteredFormat, {destination, label}));
    return false;
  }
  // Tested before the question about an existing folder, so the user is not asked to confirm
  // something that cannot be stored.
  if (state.table.destinations.size() >= store::kMaxTableEntries) {
    tell(ask, kDestinationsFull);
    return false;
  }
  if (platform::folder_exists(destination)) {
    // Closing this question registers, as "はい" does.
    const int answer =
        ask(message_text(kFolderExistsQuestionFormat, {destination, label}), dialog::kQuestionMode);
    if (answer == dialog::kSecondButton) return false;
  }
  // Asked only if some drive answered at start-up. Where none does, a failed query says nothing
  // about this drive, and the test would refuse every registration.
  if (state.list_screen.work.free_space_queries) {
    platform::DriveSpace space;
    platform::ErrorCode error = 0;
    if (!platform::drive_space(root, space, error)) {
      tell(ask, message_text(kDriveNotRecognisedFormat,
                             {kDriveNotRecognisedHead, root, kDriveNotRecognisedTail}));
      return false;
    }
  }
  return store::append_entry(state.table.destinations, destination);
}

// Refuses while the destination is still a power-off destination or either end of a link, so those
// lists do not keep an entry that this deletion took out of the table. The user has to remove
// those uses first.
bool delete_destination(ShellState& state, const dialog::Ask& ask, std::string_view entry) {
  const std::string destination =
      destination_of_entry(entry, state.volume_labels, state.table.destinations);
  if (destination.empty()) return false;
  const std::string& label = label_of(state.volume_labels, destination);
  if (contains(state.table.power_off, destination)) {
    tell(ask, message_text(kAlsoRegisteredFormat, {destination, label, kAlsoPowerOff}));
    return false;
  }
  if (is_link_source(state.table.links, destination) ||
      is_link_target(state.table.links, destination)) {
    tell(ask, message_text(kAlsoRegisteredFormat, {destination, label, kAlsoLinked}));
    return false;
  }
  if (!confirmed_deletion(ask, message_text(kDeleteDestinationQuestionFormat, {destination, label}))) {
    return false;
  }
  // The entry has to leave the table first: delete_lists_no_one_else_uses looks through the
  // remaining destinations to see whether one of them shares the list files.
  remove_entry(state.table.destinations, destination);
  forget_if_current(state, destination);
  delete_lists_no_one_else_uses(state, destination);
  return true;
}

// Makes an entry of the destination box the current destination. A link target is refused by the
// mark at the end of its entry, before the text is resolved. On each refusal the earlier choice
// stays in force.
bool choose_destination(ShellState& state, const dialog::Ask& ask, std::string_view entry) {
  if (has_link_mark(entry)) {
    tell(ask, message_text(kLinkTargetChosenFormat, {entry}));
    return false;
  }
  const std::string destination =
      destination_of_entry(entry, state.volume_labels, state.table.destinations);
  if (destination.empty()) return false;
  if (!store::is_usable_destination(destination)) {
    tell(ask, message_text(kUnusableDestinationFormat, {entry}));
    return false;
  }
  // The parsed form and the table's text are set together, so that forget_if_current and the
  // screens see the same choice.
  state.list_screen.work.current = engine::destination_from_entry(destination);
  state.table.current = destination;
  // The list types are '1' to '5', so 0 matches none of them and no type counts as already
  // displayed for the new destination.
  state.list_screen.last_displayed_type = 0;
  return true;
}

// The entry is resolved against the registered destinations, so only one of those can be added.
// Duplicates are refused before the limit is tested, so a full list still gives the more exact
// message.
bool add_power_off(ShellState& state, const dialog::Ask& ask, std::string_view entry) {
  const std::string destination =
      destination_of_entry(entry, state.volume_labels, state.table.destinations);
  if (destination.empty()) return false;
  if (!store::is_usable_destination(destination)) {
    tell(ask, message_text(kUnusableDestinationFormat, {entry}));
    return false;
  }
  if (contains(state.table.power_off, destination)) {
    tell(ask, message_text(kAlsoRegisteredFormat,
                           {destination, label_of(state.volume_labels, destination),
                            kAlreadyRegistered}));
    return false;
  }
  if (state.table.power_off.size() >= store::kMaxTableEntries) {
    tell(ask, kPowerOffFull);
    return false;
  }
  return store::append_entry(state.table.power_off, destination);
}

bool delete_power_off(ShellState& state, const dialog::Ask& ask, std::string_view entry) {
  // Resolved against the power-off list, unlike in add_power_off, because the entry comes from
  // that list. Only this list changes: the destination stays registered and keeps its list files.
  const std::string destination =
      destination_of_entry(entry, state.volume_labels, state.table.power_off);
  if (destination.empty()) return false;
  if (!confirmed_deletion(ask, message_text(kDeleteQuestionFormat, {entry}))) return false;
  remove_entry(state.table.power_off, destination);
  return true;
}

void choose_eml_option(ShellState& state, int index) {
  // Any other index, such as the -1 of a box without a selection, leaves the option as it was.
  if (index == 0 || index == 1) state.table.eml_option = index;
}

}  // namespace bk::shell
