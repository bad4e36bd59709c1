// The merge step by step: cross-type check, duplicate report, append, within-type removal,
// closing message, save, display.
#include "registration/registration_merge.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/files.h"
#include "platform/last_error.h"

#include "registration/cross_type_index.h"
#include "registration/registration_end.h"
#include "registration/registration_messages.h"
#include "registration/registration_texts.h"
#include "store/data_file.h"
#include "store/error_report.h"
#include "store/file_names.h"
#include "store/list_duplicates.h"
#include "store/list_files.h"
#include "store/list_keys.h"
#include "store/list_line.h"
#include "store/list_sort.h"
#include "store/list_sort_detail.h"
#include "store/text_lines.h"
#include "store/type_labels.h"

namespace bk::registration {

namespace {

void repaint(const RegistrationServices& services) {
  if (services.repaint) services.repaint();
}

// The other four types' lists of the current destination, in digit order (a missing one
// adds nothing). A list that exists but cannot be read stops the merge: its lines could
// not be checked against. Returns false with `unread` and `error` naming it.
bool read_other_types(const RegistrationWork& state, std::string& text, std::string& unread,
                      platform::ErrorCode& error) {
  for (char type = store::kFirstTypeDigit; type <= store::kLastTypeDigit; ++type) {
    if (type == state.current_type) continue;
    const std::string file =
        store::list_file_name(state.current.drive, state.current.folder, type);
    store::ListText list;
    if (!store::load_list(file, list, error)) {
      unread = file;
      return false;
    }
    text += list.bytes;
  }
  return true;
}

// Marks '0' every new file line (not marked yet) whose within-type key an existing line of
// the list already holds (compared as names: letter case does not count), and returns how
// many: the registration that is there stays, whichever drive sorts first.
int mark_already_registered(const store::ListText& list, std::string& new_text) {
  std::unordered_set<std::string_view, store::ListKeyHash, store::ListKeyEqual> keys;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(list.bytes, pos, line)) {
    if (!store::detail::is_key_line(line) || line.status() == store::kStatusRemoved ||
        line.is_folder_only()) {
      continue;
    }
    keys.insert(line.within_type_key());
  }
  int marked = 0;
  pos = 0;
  while (store::next_list_line(new_text, pos, line)) {
    if (!store::detail::is_key_line(line) || line.status() == store::kStatusRemoved ||
        line.is_folder_only()) {
      continue;
    }
    if (keys.count(line.within_type_key()) != 0) {
      new_text[line.offset] = store::kStatusRemoved;
      ++marked;
    }
  }
  return marked;
}

// A merge that cannot read what it needs changes nothing: the not-read message, the list
// shown as it was before the drop, the error report kept for the user.
MergeResult refuse_merge(RegistrationWork& state, const RegistrationServices& services,
                         const std::string& file, platform::ErrorCode error) {
  MergeResult result;
  result.lists_read = false;
  tell(services, list_not_read_message(file, platform::system_error_text(error)));
  store::recount_lines(state.list);
  store::folder_sort(state.list);
  if (services.refill) services.refill();
  end_registration(state);
  state.delete_request = 0;
  return result;
}

// Cuts from `text` the lines that start at `offsets` (ascending). The lines the cross-type
// check keeps out go at once, whatever their folder field: the store's cut of lines marked
// '0' leaves a line of a damaged folder field in place, and it would be saved marked.
void cut_lines_at(std::string& text, const std::vector<std::size_t>& offsets) {
  if (offsets.empty()) return;
  std::string kept;
  kept.reserve(text.size());
  std::size_t from = 0;
  for (const std::size_t offset : offsets) {
    kept.append(text, from, offset - from);
    const std::size_t lf = text.find('\n', offset);
    from = lf == std::string::npos ? text.size() : lf + 1;
  }
  kept.append(text, from, std::string::npos);
  text.swap(kept);
}

void delete_if_there(const char* path) {
  if (!platform::path_exists(path)) return;
  platform::ErrorCode ignored = 0;
  platform::delete_file(path, ignored);
}

}  // namespace

MergeResult merge_registration(RegistrationWork& state, const RegistrationServices& services) {
  MergeResult result;
  state.merge_checked = 0;
  repaint(services);
  engine::pump_one_message(services.pump);

  std::string new_text;
  platform::ErrorCode error = 0;
  if (!platform::read_file(store::kDropLinesFile, new_text, error)) {
    return refuse_merge(state, services, store::kDropLinesFile, error);
  }
  // A CR LF line end (the file edited elsewhere) reads as the LF the drop writes.
  store::cut_cr_before_lf(new_text);
  std::string others;
  std::string unread;
  if (!read_other_types(state, others, unread, error)) {
    return refuse_merge(state, services, unread, error);
  }

  // Cross-type check: each new line against the first equal key of the other types.
  const CrossTypeIndex index(others);
  std::string duplicates;
  std::vector<std::size_t> kept_out;  // offsets of the new lines another type holds
  std::size_t pos = 0;
  int walked = 0;
  store::ListLine line;
  while (store::next_list_line(new_text, pos, line)) {
    if (walked > 0 && walked % kMergeLinesPerMessage == 0) {
      repaint(services);
      engine::pump_one_message(services.pump);
    }
    ++walked;
    if (!line.well_formed) continue;
    if (!line.is_folder_only()) ++state.merge_checked;
    store::ListLine other;
    if (index.find(line.cross_type_key(), other)) {
      kept_out.push_back(line.offset);
      if (!line.is_folder_only()) {
        duplicates += duplicate_line(line.full_path(), store::type_label(other.type()));
        ++result.cross_type_duplicates;
      }
    } else if (result.first_new_folder.empty()) {
      result.first_new_folder = std::string(line.folder()) + "\\";
    }
  }
  repaint(services);
  cut_lines_at(new_text, kept_out);
  platform::ErrorCode ignored = 0;
  store::rewrite_data_file(store::kOtherTypeLinesFile, duplicates, ignored);

  const std::string_view label = store::type_label(state.current_type);
  if (result.cross_type_duplicates != 0) {
    store::rewrite_data_file(store::kDuplicateReportFile,
                             duplicate_report_header(platform::local_time(), label) + duplicates,
                             ignored);
  }

  int already_registered = 0;
  if (state.merge_new_files - result.cross_type_duplicates != 0) {
    already_registered = mark_already_registered(state.list, new_text);
    state.list.bytes += new_text;
  }
  store::recount_lines(state.list);
  // The store keeps the first of equal keys in sorted order, which is right among the new
  // lines; against the list's own lines they were marked above. One message counts both.
  const store::DuplicateRemoval removal = store::remove_within_type_duplicates(state.list, {});
  result.within_type_duplicates = already_registered + removal.duplicate_file_lines;
  if (result.within_type_duplicates != 0) {
    tell(services, store::within_type_duplicate_message(result.within_type_duplicates));
  }

  std::string closing;
  if (result.cross_type_duplicates != 0) {
    closing = cross_type_duplicates_message(result.cross_type_duplicates, label);
  } else {
    delete_if_there(store::kDuplicateReportFile);
  }
  if (state.drop_errors != 0) {
    if (!closing.empty()) closing += kClosingMessageSeparator;
    closing += kRegistrationErrorsMessage;
  } else {
    store::delete_error_report(ignored);
  }
  if (!closing.empty()) tell(services, closing);

  const std::string file =
      store::list_file_name(state.current.drive, state.current.folder, state.current_type);
  if (!store::save_list(file, state.list, error)) {
    result.saved = false;
    tell(services, list_not_saved_message(file, platform::system_error_text(error)));
    // The display shows what the file still holds, not lines that were never stored.
    platform::ErrorCode reload_error = 0;
    store::load_list(file, state.list, reload_error);
  }
  store::folder_sort(state.list);
  if (services.refill) services.refill();
  if (!result.first_new_folder.empty() && services.select_folder_row) {
    services.select_folder_row(result.first_new_folder);
  }
  end_registration(state);
  // A click on the delete zone during the merge named rows of the list before the refill.
  state.delete_request = 0;
  return result;
}

}  // namespace bk::registration
