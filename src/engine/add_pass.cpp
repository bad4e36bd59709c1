// The add pass: found files merged into the list text, then copied and registered.
#include "engine/add_pass.h"

#include "engine/copy_step.h"
#include "engine/destination_paths.h"
#include "platform/files.h"
#include "store/list_duplicates.h"
#include "store/list_line.h"
#include "store/list_sort.h"

namespace bk::engine {

void run_add_pass(ListWalk& walk) {
  if (walk.add_count == 0) return;
  RunState& run = walk.run;
  ProgressProtocol& progress = walk.services.progress;

  // One added line per destination file.
  store::ListText added = store::make_list_text(walk.added_lines);
  if (added.line_count > 1) store::remove_within_type_duplicates(added, nullptr);
  const int added_count = added.line_count;
  run.list.bytes += added.bytes;
  store::sort_lines(run.list);

  walk.processed_count = 0;
  progress.set_processed(0);
  progress.set_total(added_count);

  std::string& text = run.list.bytes;
  std::size_t pos = 0;
  store::ListLine line;
  FolderFieldCheck folders;
  while (store::next_list_line(text, pos, line)) {
    // A damaged line may sort anywhere, also before the added lines (an empty line, "!...");
    // the first pass reported it.
    if (!line.well_formed || !folders.safe(line.folder()) ||
        !name_is_safe(line.name())) {
      continue;
    }
    if (line.status() == store::kStatusRegistered) break;  // only registered lines follow
    if (line.status() != store::kStatusAdded || line.is_folder_only()) continue;
    if (run.abort || walk.source_drive_silent(line.folder())) {
      // Registered without a copy: the next run's first pass copies them.
      text[line.offset] = store::kStatusRegistered;
      continue;
    }
    ++walk.processed_count;
    progress.set_processed(walk.processed_count);
    pump_one_message(walk.services.pump);

    CopyRequest request;
    request.source = source_path(line.folder(), line.name());
    request.destination = destination_path(run.current, line.folder(), line.name());
    platform::FileInfo present;
    platform::ErrorCode error = 0;
    request.replaces_existing = platform::file_info(request.destination, present, error);
    request.destination_is_link = request.replaces_existing && present.is_link;
    progress.set_file(request.source, line.size());
    copy_step(walk, request);
    text[line.offset] = store::kStatusRegistered;
  }
}

}  // namespace bk::engine
