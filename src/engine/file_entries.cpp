// The first pass over a list text, folder group by folder group, and the end of the list.
#include "engine/file_entries.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/add_pass.h"
#include "engine/copy_step.h"
#include "engine/delete_pass.h"
#include "engine/destination_links.h"
#include "engine/destination_paths.h"
#include "engine/engine_texts.h"
#include "engine/folder_check.h"
#include "engine/folder_listing.h"
#include "engine/folder_prefetch.h"
#include "engine/leftover_copies.h"
#include "engine/list_walk.h"
#include "engine/listing_worker.h"
#include "engine/staged_copies.h"
#include "engine/write_time_match.h"
#include "platform/last_error.h"
#include "platform/system.h"
#include "platform/volumes.h"
#include "store/data_file.h"
#include "store/error_report.h"
#include "store/file_names.h"
#include "store/list_duplicates.h"
#include "store/list_line.h"
#include "store/list_sort.h"
#include "text/sjis.h"

namespace bk::engine {

namespace {

constexpr int kListStartFileMegabytes = 2;
constexpr char kListStartFileText[] = " ";

// A line the engine may act on: the store's format, a known status, and a folder and name
// from which no path outside the destination can be built.
bool line_is_usable(const store::ListLine& line, FolderFieldCheck& folders) {
  return line.well_formed && store::is_known_status(line.status()) && folders.safe(line.folder()) &&
         name_is_safe(line.name());
}

// The line's text from its second byte up to its LF, for the "(PGM)" line.
std::string damaged_line_text(const store::ListLine& line) {
  std::string_view bytes = line.bytes;
  if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
  if (!bytes.empty()) bytes.remove_prefix(1);
  return std::string(bytes);
}

// Moves `pos` to the next usable line and gives it in `line`; each damaged line passed on
// the way is reported and left as it is. False at the end of the text.
bool next_usable_line(ListWalk& walk, std::size_t& pos, store::ListLine& line) {
  const std::string_view text = walk.run.list.bytes;
  while (store::next_list_line(text, pos, line)) {
    if (line_is_usable(line, walk.folder_fields)) return true;
    walk.report(store::access_denied_line(damaged_line_text(line)));
  }
  return false;
}

void set_status(ListWalk& walk, const store::ListLine& line, char status) {
  walk.run.list.bytes[line.offset] = status;
}

void write_size_field(ListWalk& walk, const store::ListLine& line, std::uint64_t size) {
  store::write_size_field(walk.run.list.bytes, line.size_field(), size);
}

bool ends_with_eml(std::string_view path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".eml") == 0;
}

bool is_missing_error(platform::ErrorCode error) {
  return error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound;
}

char drive_letter_of(std::string_view folder_field) {
  const char letter = folder_field[0];
  return (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// What the start of a folder group found at the source.
enum class SourceFolder {
  kPresent,
  kGone,        // "not found" or "path not found": the folder is no longer there
  kUnreadable,  // any other failure: the folder may well be there
};

// What a folder group needs while its lines are handled.
struct Group {
  std::string folder_field;
  std::string destination_folder_path;  // built once for the group's lines
  std::size_t start = 0;
  FolderListing source;
  FolderListing destination;
  bool destination_ready = false;
};

// Where a folder group of the list begins, and whether its folders may be read ahead.
struct GroupStart {
  std::size_t offset = 0;         // of its first usable line
  std::size_t folder_offset = 0;  // of that line's folder field
  std::size_t folder_length = 0;
  bool read_ahead = true;
};

// A hash of `folder_field` equal for every two fields the file system could take for one
// folder: ASCII letters folded, every double-byte character the same.
std::uint64_t folder_likeness(std::string_view folder_field) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  for (std::size_t i = 0; i < folder_field.size();) {
    const std::size_t length = text::char_length_at(folder_field, i);
    unsigned char byte = static_cast<unsigned char>(folder_field[i]);
    if (length == 1 && byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte - 'A' + 'a');
    if (length == 1 && byte < 0x80) {
      mix(byte);
    } else {
      for (std::size_t k = 0; k < length; ++k) mix(0x80);
    }
    i += length;
  }
  return hash;
}

// The folder groups of `text` as the first pass meets them. A group whose folder another
// group of the list may name too (a list out of order, or names differing in case) is not
// read ahead: the walk of the one changes what the other's listing holds.
std::vector<GroupStart> plan_groups(std::string_view text) {
  std::vector<GroupStart> starts;
  std::vector<std::pair<std::uint64_t, std::size_t>> likeness;
  std::size_t pos = 0;
  store::ListLine line;
  std::string_view folder;
  FolderFieldCheck folders;
  while (store::next_list_line(text, pos, line)) {
    if (!line_is_usable(line, folders)) continue;
    if (!starts.empty() && line.folder() == folder) continue;
    folder = line.folder();
    GroupStart start;
    start.offset = line.offset;
    start.folder_offset = static_cast<std::size_t>(folder.data() - text.data());
    start.folder_length = folder.size();
    likeness.emplace_back(folder_likeness(folder), starts.size());
    starts.push_back(start);
  }
  std::sort(likeness.begin(), likeness.end());
  for (std::size_t i = 1; i < likeness.size(); ++i) {
    if (likeness[i].first != likeness[i - 1].first) continue;
    starts[likeness[i].second].read_ahead = false;
    starts[likeness[i - 1].second].read_ahead = false;
  }
  return starts;
}

void start_list(ListWalk& walk) {
  RunState& run = walk.run;
  run.abort = false;
  walk.services.progress.set_label(kProgressLabels[run.type_digit - '1']);
  walk.services.progress.set_processed(0);

  const std::string root = run.current.root();
  platform::DriveSpace space;
  platform::ErrorCode error = 0;
  if (platform::drive_space(root, space, error)) run.free_bytes = space.free_bytes;
  walk.free_at_start = run.free_bytes;
  platform::VolumeInfo volume;
  if (platform::volume_info(root, volume, error)) {
    walk.time_resolution = write_time_resolution(volume.file_system);
  }

  ProgressProtocol& progress = walk.services.progress;
  progress.prepare();
  progress.set_file_megabytes(kListStartFileText, kListStartFileMegabytes);
  progress.show_list_start();
}

// Gives every line of the group from `line` on the status '0'; `pos` ends after the group
// and `line` holds the next usable line when the result is true.
bool drop_group(ListWalk& walk, Group& group, std::size_t& pos, store::ListLine& line) {
  while (true) {
    set_status(walk, line, store::kStatusRemoved);
    ++walk.removal_count;
    if (!next_usable_line(walk, pos, line)) return false;
    if (line.folder() != group.folder_field) return true;
  }
}

// Passes over the group's lines without touching them.
bool keep_group(ListWalk& walk, Group& group, std::size_t& pos, store::ListLine& line) {
  while (true) {
    if (!next_usable_line(walk, pos, line)) return false;
    if (line.folder() != group.folder_field) return true;
  }
}

void queue_folder_deletion(ListWalk& walk, const Group& group) {
  // A group from a drive's root folder maps onto the destination folder itself, which a
  // run never deletes.
  if (is_root_folder_field(group.folder_field)) return;
  std::string folder = destination_folder(walk.run.current, group.folder_field);
  folder.back() = '\n';
  walk.deleted_folders += folder;
}

// Whether the group's source folder is there. Folder lists list it into `group.source`
// (the first pass and the folder check use that listing); type '1' lists only test it.
// `error` holds the failure of a folder that cannot be read.
SourceFolder probe_source_folder(ListWalk& walk, Group& group, const std::string& folder,
                                 platform::ErrorCode& error) {
  platform::ErrorCode list_error = platform::kErrorSuccess;
  if (walk.folder_mode()) {
    if (group.source.load(folder, list_error)) return SourceFolder::kPresent;
  } else {
    group.source.use_unlisted(folder);
  }
  platform::FileInfo info;
  if (!platform::file_info(folder, info, error)) {
    return is_missing_error(error) ? SourceFolder::kGone : SourceFolder::kUnreadable;
  }
  // A file that took the folder's name: the folder is gone.
  if (!info.is_folder) return SourceFolder::kGone;
  if (!walk.folder_mode()) return SourceFolder::kPresent;
  // There, but its listing failed: what it holds is unknown.
  error = list_error;
  return SourceFolder::kUnreadable;
}

void entry_step(ListWalk& walk, Group& group, StagedCopies& staged, const store::ListLine& line) {
  RunState& run = walk.run;
  ProgressProtocol& progress = walk.services.progress;
  const bool folder_only = line.is_folder_only();
  if (!folder_only) {
    ++walk.processed_count;
    progress.set_processed(walk.processed_count);
  }
  // The source disk went away during this group: its lines stay as they are.
  if (walk.source_drive_silent(group.folder_field)) return;

  const std::string& destination_folder_path = group.destination_folder_path;
  if (!group.destination_ready) {
    platform::ErrorCode ignored = 0;
    if (!group.destination.listed() && !platform::folder_exists(destination_folder_path) &&
        !walk.folder_behind_link(destination_folder_path)) {
      platform::create_folder_path(destination_folder_path, ignored);
    }
    group.destination_ready = true;
  }
  if (folder_only) return;

  const std::string_view name = line.name();
  // A copy onto the same file (a name that differs only in case) must be there first.
  if (staged.hold(name)) staged.take_all();
  // The paths are built only for a line that leads to more than "unchanged".
  const auto source_path_of_line = [&] { return source_path(group.folder_field, name); };
  const auto destination_of_line = [&] { return destination_folder_path + std::string(name); };

  platform::FileInfo source_info;
  platform::ErrorCode error = 0;
  if (!group.source.find_registered(name, source_info, error)) {
    // What follows reports or deletes: the copies before this line end first.
    staged.take_all();
    const std::string source = source_path_of_line();
    const std::string destination = destination_of_line();
    if (!is_missing_error(error)) {
      // The file may well be there; its copy must not go because of a passing error.
      walk.report(store::system_failed_line(platform::system_error_text(error), source));
      return;
    }
    // A pulled-out disk answers "path not found" for every file of it.
    if (!walk.source_drive_answers(group.folder_field)) return;
    if (walk.mirror_mode()) {
      // A copy another list of the destination still backs up stays. Behind a link lies
      // what is not this destination's: it is reported and left.
      if (walk.folder_behind_link(destination_folder_path)) {
        walk.report(store::system_failed_line(
            platform::system_error_text(platform::kErrorAccessDenied), destination));
      } else if (walk.may_delete_copy(destination)) {
        platform::ErrorCode ignored = 0;
        platform::delete_file(destination, ignored);
        group.destination.forget(name);
      }
      if (!group.source.holds_a_file()) {
        store::append_folder_only_line(walk.added_lines, group.folder_field, run.type_digit);
        ++walk.add_count;
      }
    }
    set_status(walk, line, store::kStatusRemoved);
    ++walk.removal_count;
    return;
  }

  platform::FileInfo destination_info;
  const bool destination_present = group.destination.find(name, destination_info, error);
  if (destination_present) {
    if (same_write_time(source_info.write_time, destination_info.write_time,
                        walk.time_resolution)) {
      // Up to date. A size field that differs from a copy of the source's own size was not
      // saved after that copy (a run stopped between the copy and the list save).
      if (line.size() != source_info.size && destination_info.size == source_info.size &&
          !destination_info.is_link) {
        write_size_field(walk, line, source_info.size);
      }
      return;
    }
    if (run.eml_option && ends_with_eml(name)) return;
  }
  const std::string source = source_path_of_line();
  const std::string destination = destination_of_line();
  if (source_info.size > store::kMaxLineSize) {
    walk.report(store::system_failed_line(
        platform::system_error_text(platform::kErrorFileTooLarge), source));
    return;
  }
  if (destination_present) {
    const std::uint64_t old_size = line.size();
    walk.running_total += static_cast<std::int64_t>(source_info.size) -
                          static_cast<std::int64_t>(old_size);
    if (walk.over_free_space()) {
      walk.report(store::update_no_space_line(run.current.root(), source));
      return;
    }
  }

  // The size field says what is copied: the source's size now (a file can change between
  // its registration and its first copy).
  const std::uint64_t size = source_info.size;
  walk.running_total += static_cast<std::int64_t>(size);
  if (walk.over_free_space() && run.mode == EngineMode::kFile) {
    write_size_field(walk, line, size);
    walk.report(store::copy_no_space_line(run.current.root(), source));
    return;
  }
  if (!destination_present && !walk.folder_behind_link(destination_folder_path)) {
    StagedCopy copy;
    copy.source = source;
    copy.destination = destination;
    copy.name = std::string(name);
    copy.size_field = line.size_field();
    copy.size = size;
    copy.write_time = source_info.write_time;
    if (staged.hand_out(copy, group.destination)) return;
  }
  staged.take_all();
  if (run.abort) return;  // 中断 was heard while the copies before it ended
  write_size_field(walk, line, size);
  progress.set_file(source, size);
  CopyRequest request;
  request.source = source;
  request.destination = destination;
  request.replaces_existing = destination_present;
  request.destination_is_link = destination_present && destination_info.is_link;
  if (copy_step(walk, request)) {
    group.destination.remember(name, source_info.size, source_info.write_time);
  }
}

// True when a line of the group registers `name`.
bool group_registers(const ListWalk& walk, const Group& group, std::string_view name) {
  const std::string_view text = walk.run.list.bytes;
  std::size_t pos = group.start;
  store::ListLine line;
  while (store::next_list_line(text, pos, line)) {
    if (!line.well_formed) continue;
    if (line.folder() != group.folder_field) return false;
    if (line.name() == name) return true;
  }
  return false;
}

// Removes the temporary copies an interrupted run left in the group's destination folder.
// A file of such a name at the source, or registered in the group, is a real file's copy.
void remove_leftover_copies(ListWalk& walk, Group& group) {
  // What a listing through a link shows lies elsewhere.
  if (walk.folder_behind_link(group.destination.folder())) return;
  std::vector<std::string> leftovers;
  for (const platform::FolderEntry& entry : group.destination.entries()) {
    if (entry.is_folder || !is_pending_copy_name(entry.name)) continue;
    platform::FileInfo info;
    platform::ErrorCode error = 0;
    if (group.source.find(entry.name, info, error) || !is_missing_error(error)) continue;
    if (group_registers(walk, group, entry.name)) continue;
    leftovers.push_back(entry.name);
  }
  for (const std::string& name : leftovers) {
    if (remove_leftover_copy(group.destination.folder() + name)) group.destination.forget(name);
  }
}

bool source_still_there(const Group& group) {
  return platform::folder_exists(group.source.folder());
}

// True when the listings read ahead for the group lead to nothing but "unchanged" and
// copies: the source listing holds every file the group registers, the group does not
// begin with a folder-only line (the folder check may drop it) and the destination holds
// no leftover temporary copy (which would be deleted), and the source folder is still
// there now (its disk may have been pulled out since it was read). Otherwise the group is
// looked at on listings read now.
bool read_ahead_suffices(ListWalk& walk, const Group& group, std::size_t pos,
                         store::ListLine line) {
  if (!group.source.listed() || line.is_folder_only()) return false;
  for (const platform::FolderEntry& entry : group.destination.entries()) {
    if (!entry.is_folder && is_pending_copy_name(entry.name)) return false;
  }
  const std::string_view text = walk.run.list.bytes;
  bool all_listed = true;
  while (all_listed) {
    if (!line.is_folder_only() && !group.source.lists(line.name())) all_listed = false;
    do {
      if (!store::next_list_line(text, pos, line)) return all_listed && source_still_there(group);
    } while (!line_is_usable(line, walk.folder_fields));
    if (line.folder() != group.folder_field) break;
  }
  return all_listed && source_still_there(group);
}

// Queues the groups up to `kAhead` after `index` for reading ahead, then takes what was
// read for group `index` into `group` when it serves.
bool take_read_ahead(ListWalk& walk, FolderPrefetch& ahead,
                     const std::vector<GroupStart>& starts, std::size_t index, Group& group,
                     std::size_t pos, const store::ListLine& line) {
  const std::string_view text = walk.run.list.bytes;
  while (ahead.queued() < starts.size() &&
         ahead.queued() <= index + FolderPrefetch::kAhead) {
    const GroupStart& start = starts[ahead.queued()];
    const std::string_view folder = text.substr(start.folder_offset, start.folder_length);
    const bool wanted = start.read_ahead && !walk.source_drive_silent(folder);
    ahead.queue(source_folder(folder), destination_folder(walk.run.current, folder), wanted);
  }
  if (index >= starts.size() || starts[index].offset != group.start) return false;
  return ahead.take(index, group.source, group.destination) &&
         read_ahead_suffices(walk, group, pos, line);
}

// One folder group from its first line `line`: its source folder looked at, then its lines
// dropped, kept or handled one by one and, for folder lists, the folder check. `pos` ends
// after the group and `line` holds the next usable line when the result is true.
bool walk_group(ListWalk& walk, Group& group, ListingWorker& destination_lister,
                StagedCopies& staged, bool read_ahead, std::size_t& pos,
                store::ListLine& line) {
  RunState& run = walk.run;
  const std::string source_folder_path = source_folder(group.folder_field);
  group.destination_folder_path = destination_folder(run.current, group.folder_field);
  const std::string& destination_folder_path = group.destination_folder_path;
  platform::ErrorCode error = 0;
  SourceFolder found = SourceFolder::kPresent;
  if (!read_ahead) {
    // The destination folder is listed on the second thread meanwhile.
    if (walk.folder_mode()) destination_lister.start(destination_folder_path, group.destination);
    found = probe_source_folder(walk, group, source_folder_path, error);
    if (walk.folder_mode()) destination_lister.wait();
  }
  if (found == SourceFolder::kUnreadable) {
    // Not a deleted folder: report it and keep the group as it is.
    walk.report(store::system_failed_line(platform::system_error_text(error),
                                          source_folder_path));
    return keep_group(walk, group, pos, line);
  }
  if (found == SourceFolder::kGone) {
    // An unplugged source disk is not a deleted folder: keep everything as it is.
    if (!walk.source_drive_answers(group.folder_field)) return keep_group(walk, group, pos, line);
    if (walk.mirror_mode()) queue_folder_deletion(walk, group);
    return drop_group(walk, group, pos, line);
  }
  if (walk.folder_mode()) {
    remove_leftover_copies(walk, group);
  } else {
    group.destination.use_unlisted(destination_folder_path);
  }
  bool more = true;
  while (true) {
    entry_step(walk, group, staged, line);
    more = pos < run.list.bytes.size();
    if (!more || run.abort) break;
    more = next_usable_line(walk, pos, line);
    if (!more || line.folder() != group.folder_field) break;
  }
  // The folder check and the next group see every copy of this one made.
  staged.take_all();
  if (run.abort) return more;
  // Nothing found in the listing of a disk that has gone away since can be copied.
  if (walk.folder_mode() && !walk.source_drive_silent(group.folder_field)) {
    check_folder(walk, group.folder_field, group.start, group.source, group.destination);
  }
  return more;
}

void end_list(ListWalk& walk) {
  RunState& run = walk.run;
  if (walk.removal_count != 0) store::remove_marked_lines(run.list);
  if (walk.folder_mode()) {
    platform::ErrorCode ignored = 0;
    store::rewrite_data_file(store::kAddedLinesFile, walk.added_lines, ignored);
    store::rewrite_data_file(store::kDeletedLinesFile, walk.deleted_folders, ignored);
    run_add_pass(walk);
    run_delete_pass(walk);
  }
  store::remove_within_type_duplicates(run.list, nullptr);
  walk.services.progress.set_idle();
}

}  // namespace

bool ListWalk::source_drive_answers(std::string_view folder_field) {
  if (source_drive_silent(folder_field)) return false;
  const std::string root = source_root(folder_field);
  platform::DriveSpace space;
  platform::ErrorCode error = 0;
  if (platform::drive_space(root, space, error)) return true;
  run.silent_source_drives.insert(drive_letter_of(folder_field));
  report(store::system_failed_line(platform::system_error_text(error), root));
  return false;
}

bool ListWalk::copy_is_unclaimed(const std::string& destination_path) {
  if (!this_list_read_) {
    this_list_.add_list_files(run.current, run.list.bytes);
    this_list_read_ = true;
  }
  return other_lists.load_other_lists(run) && !other_lists.registers_file(destination_path) &&
         !this_list_.registers_file(destination_path);
}

bool ListWalk::folder_behind_link(const std::string& folder) {
  if (folder != link_checked_folder_ || link_checked_folder_.empty()) {
    link_checked_answer_ = passes_through_link(run.current, folder);
    link_checked_folder_ = folder;
  }
  return link_checked_answer_;
}

bool ListWalk::source_drive_silent(std::string_view folder_field) const {
  return run.silent_source_drives.count(drive_letter_of(folder_field)) != 0;
}

void run_list(RunState& run, EngineServices& services) {
  // The run driver reports such a destination and never hands it here; paths built under
  // it could lie outside it.
  if (!destination_folder_is_safe(run.current)) return;
  ListWalk walk(run, services);
  start_list(walk);

  ListingWorker destination_lister;
  StagePlan plan = stage_plan_for(run.current.root());
  if (run.copy_threads >= 0) plan.threads = static_cast<unsigned>(run.copy_threads);
  CopyStage stage(plan);
  StagedCopies staged(walk, stage);
  walk.take_staged_copies = [&staged] { staged.take_all(); };
  const std::vector<GroupStart> starts =
      walk.folder_mode() ? plan_groups(run.list.bytes) : std::vector<GroupStart>();
  FolderPrefetch ahead;
  std::size_t pos = 0;
  store::ListLine line;
  bool more = next_usable_line(walk, pos, line);
  // One group's state for the whole list: its listings keep their memory for the next.
  Group group;
  for (std::size_t index = 0; more; ++index) {
    group.folder_field.assign(line.folder());
    group.start = line.offset;
    group.destination_folder_path.clear();
    group.destination_ready = false;
    if (walk.source_drive_silent(group.folder_field)) {
      // The drive stopped answering earlier in this run (and was reported then).
      more = keep_group(walk, group, pos, line);
    } else {
      const bool read_ahead =
          walk.folder_mode() && take_read_ahead(walk, ahead, starts, index, group, pos, line);
      more = walk_group(walk, group, destination_lister, staged, read_ahead, pos, line);
      if (run.abort) break;  // the folder check of this group is skipped
    }
    pump_one_message(services.pump);
    if (run.abort) break;
  }
  walk.take_staged_copies = nullptr;
  end_list(walk);
}

}  // namespace bk::engine
