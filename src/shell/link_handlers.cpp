// Making, renaming through and deleting links between destinations.
#include "shell/link_handlers.h"

#include "dialog/message_dialog.h"
#include "shell/box_entries.h"
#include "shell/destination_handlers.h"
#include "shell/destination_texts.h"
#include "shell/shell_message.h"
#include "shell/table_lists.h"
#include "store/destination_check.h"
#include "store/destination_table.h"
#include "store/link_files.h"

namespace bk::shell {

namespace {

// Makes and deletes links between destinations, and copies list files along them. The handlers
// check the picked entries first, tell the user why a pick is refused, and ask before they change
// tables or files. A new link is first appended to the link table, and propagate_links then copies
// the files for the whole table. A true result means that the tables changed and the boxes that
// show them need refilling.
void tell(const dialog::Ask& ask, const std::string& text) { ask(text, dialog::kPlainMode); }

}  // namespace

void check_link_source(const ShellState&, const dialog::Ask& ask, std::string_view source_entry) {
  if (has_link_mark(source_entry)) tell(ask, message_text(kSourceIsTargetFormat, {source_entry}));
}

bool link_or_rename(ShellState& state, const dialog::Ask& ask, std::string_view source_entry,
                    std::string_view target_entry) {
  if (source_entry == target_entry) {
    tell(ask, message_text(kSameSourceAndTargetFormat, {source_entry, target_entry}));
    return false;
  }
  if (has_link_mark(target_entry)) {
    tell(ask, message_text(kTargetIsTargetFormat, {target_entry}));
    return false;
  }
  if (has_link_mark(source_entry)) {
    tell(ask, message_text(kSourceIsTargetFormat, {source_entry}));
    return false;
  }
  const std::string question =
      message_text(kLinkOrRenameQuestionFormat, {source_entry, target_entry});
  const std::vector<std::string>& destinations = state.table.destinations;
  const std::string source = destination_of_entry(source_entry, state.volume_labels, destinations);
  const std::string target = destination_of_entry(target_entry, state.volume_labels, destinations);
  if (source.empty() || target.empty()) return false;
  // Neither a link nor a rename may take list files from or give them to a text that
  // cannot name them.
  if (!store::is_usable_destination(source)) {
    tell(ask, message_text(kUnusableDestinationFormat, {source_entry}));
    return false;
  }
  if (!store::is_usable_destination(target)) {
    tell(ask, message_text(kUnusableDestinationFormat, {target_entry}));
    return false;
  }
  if (is_link_source(state.table.links, target)) {
    tell(ask, message_text(kTargetIsSourceFormat, {target, label_of(state.volume_labels, target)}));
    return false;
  }
  const int answer = ask(question, dialog::kLinkOrRenameMode);
  if (answer == dialog::kClosed) return false;
  if (answer == dialog::kSecondButton) {
    platform::ErrorCode ignored = 0;
    store::copy_destination_lists(source, target, ignored);
    return false;
  }
  std::string record;
  if (!store::make_link_record(source, target, record)) {
    tell(ask, message_text(kLinkTooLongFormat, {source_entry, target_entry}));
    return false;
  }
  if (contains(state.table.links, record)) {
    tell(ask, message_text(kLinkExistsFormat, {record, kAlreadyRegistered}));
    return false;
  }
  if (state.table.links.size() >= store::kMaxTableEntries) {
    tell(ask, kLinksFull);
    return false;
  }
  if (!store::append_entry(state.table.links, record)) return false;
  propagate_links(state);
  return true;
}

bool delete_link(ShellState& state, const dialog::Ask& ask, std::string_view record) {
  std::string source, target;
  if (!contains(state.table.links, record) ||
      !store::split_link_record(record, source, target)) {
    return false;
  }
  // A target still in the power-off table is refused, so that table is not left naming a
  // destination deleted here.
  if (contains(state.table.power_off, target)) {
    tell(ask, message_text(kAlsoRegisteredFormat,
                           {target, label_of(state.volume_labels, target), kAlsoPowerOff}));
    return false;
  }
  const int answer = ask(message_text(kDeleteQuestionFormat, {record}), dialog::kQuestionMode);
  if (answer == dialog::kSecondButton || answer == dialog::kClosed) return false;
  remove_entry(state.table.links, record);
  remove_entry(state.table.destinations, target);
  forget_if_current(state, target);
  // Runs after the target has left the link and destination tables, so the call sees the state
  // without it. The target is a local string split from the record and stays valid after the
  // record is removed.
  delete_lists_no_one_else_uses(state, target);
  return true;
}

void propagate_links(const ShellState& state) {
  // A record with a side that cannot name files (a damaged table) is passed over. A failed
  // copy or deletion leaves that target's file as it was; the next list screen's end tries
  // again.
  std::vector<std::string> usable;
  for (const std::string& record : state.table.links) {
    if (store::is_usable_link_record(record)) usable.push_back(record);
  }
  platform::ErrorCode ignored = 0;
  store::propagate_links(usable, ignored);
}

}  // namespace bk::shell
