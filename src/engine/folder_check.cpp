// The folder check: every file of a registered folder compared with its copy, new and
// changed ones queued for the add pass.
#include "engine/folder_check.h"

#include "engine/destination_paths.h"
#include "engine/write_time_match.h"
#include "platform/last_error.h"
#include "store/error_report.h"
#include "store/list_line.h"

namespace bk::engine {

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

  for (const platform::FolderEntry& entry : source.entries()) {
    if (entry.is_folder || entry.name.empty() || entry.name[0] == '.') continue;
    // A name no list line could hold safely cannot be registered.
    if (!name_is_safe(entry.name)) continue;

    platform::FileInfo copy;
    platform::ErrorCode error = 0;
    std::uint64_t copy_size = 0;
    const bool copy_present = destination.find(entry.name, copy, error);
    if (copy_present) {
      if (same_write_time(entry.write_time, copy.write_time, walk.time_resolution)) continue;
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
    // The folder is registered by a file line now, so its folder-only line goes. Only then:
    // a refused file must not leave the folder without any line, or it would never be
    // looked at again.
    if (!copy_present && starts_with_folder_only && text[group_start] != store::kStatusRemoved) {
      text[group_start] = store::kStatusRemoved;
      ++walk.removal_count;
    }
  }
}

}  // namespace bk::engine
