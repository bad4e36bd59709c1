// The folder check: every file of a registered folder compared with its copy, new and
// changed ones queued for the add pass.
#include "engine/folder_check.h"

#include "engine/destination_paths.h"
#include "engine/write_time_match.h"
#include "platform/last_error.h"
#include "platform/name_compare.h"
#include "store/error_report.h"
#include "store/list_line.h"

namespace bk::engine {

namespace {

// True when a line of the group starting at `group_start` registers `name`, as the file
// system compares names (the first pass looks names up byte for byte).
bool group_registers_name(std::string_view text, std::size_t group_start,
                          std::string_view folder_field, std::string_view name) {
  std::size_t pos = group_start;
  store::ListLine line;
  while (store::next_list_line(text, pos, line)) {
    if (!line.well_formed) continue;
    if (line.folder() != folder_field) return false;
    if (platform::paths_equal(line.name(), name)) return true;
  }
  return false;
}

// Gives the group's folder-only line (when it starts with one) the status '0': a file line
// registers the folder now.
void drop_folder_only_line(ListWalk& walk, std::size_t group_start, bool starts_with_folder_only) {
  std::string& text = walk.run.list.bytes;
  if (!starts_with_folder_only || text[group_start] == store::kStatusRemoved) return;
  text[group_start] = store::kStatusRemoved;
  ++walk.removal_count;
}

}  // namespace

void check_folder(ListWalk& walk, std::string_view folder_field, std::size_t group_start,
                  const FolderListing& source, const FolderListing& destination) {
  if (!source.listed()) return;
  RunState& run = walk.run;
  std::string& text = run.list.bytes;
  const store::ListLine first = store::parse_list_line(
      std::string_view(text).substr(group_start, text.find('\n', group_start) + 1 - group_start),
      group_start);
  const bool starts_with_folder_only = first.well_formed && first.is_folder_only();

  std::string folder_tab_name(folder_field);
  folder_tab_name += '\t';
  const std::size_t name_start = folder_tab_name.size();

  for (std::size_t index = 0; index < source.entries().size(); ++index) {
    const platform::FolderEntry& entry = source.entries()[index];
    if (entry.is_folder || entry.name.empty() || entry.name[0] == '.') continue;
    // A name no list line could hold safely cannot be registered.
    if (!name_is_safe(entry.name)) continue;

    platform::FileInfo copy;
    platform::ErrorCode error = 0;
    std::uint64_t copy_size = 0;
    const bool copy_present = destination.find(entry.name, copy, error);
    if (copy_present) {
      if (same_write_time(entry.write_time, copy.write_time, walk.time_resolution)) {
        // A file no line registers whose copy is up to date was copied by a run that
        // stopped before it saved the list: registered now, without a copy. Not when a
        // line of any list of the destination copies onto that path (the same folder from
        // another drive, a file the file list registers): the copy is that line's.
        if (!source.registered(index) && copy.size == entry.size && !copy.is_folder &&
            !copy.is_link && entry.size <= store::kMaxLineSize &&
            !group_registers_name(text, group_start, folder_field, entry.name) &&
            walk.copy_is_unclaimed(destination.folder() + entry.name)) {
          folder_tab_name.resize(name_start);
          folder_tab_name += entry.name;
          if (store::append_file_line(walk.added_lines, folder_tab_name, run.type_digit,
                                      entry.size)) {
            ++walk.add_count;
            drop_folder_only_line(walk, group_start, starts_with_folder_only);
          }
        }
        continue;
      }
      copy_size = copy.size;
    }

    const std::string source_file = source_path(folder_field, entry.name);
    if (entry.size > store::kMaxLineSize) {
      walk.report(store::system_failed_line(
          platform::system_error_text(platform::kErrorFileTooLarge), source_file));
      continue;
    }
    walk.running_total +=
        static_cast<std::int64_t>(entry.size) - static_cast<std::int64_t>(copy_size);
    if (walk.over_free_space()) {
      walk.report(store::add_no_space_line(run.current.root(), source_file));
      continue;
    }
    folder_tab_name.resize(name_start);
    folder_tab_name += entry.name;
    if (!store::append_added_line(walk.added_lines, folder_tab_name, run.type_digit, entry.size)) {
      continue;
    }
    ++walk.add_count;
    // The folder is registered by a file line now, so its folder-only line goes (also when
    // a copy is there already: one a stopped run left half done). Only then: a refused
    // file must not leave the folder without any line, or it would never be looked at again.
    drop_folder_only_line(walk, group_start, starts_with_folder_only);
  }
}

}  // namespace bk::engine
