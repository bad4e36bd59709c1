// Handing out and taking back a group's new-file copies on the copy stage.
#include "engine/staged_copies.h"

#include <utility>

#include "engine/destination_paths.h"
#include "engine/message_pump.h"
#include "platform/last_error.h"
#include "platform/volumes.h"
#include "store/error_report.h"
#include "store/list_line.h"

namespace bk::engine {

bool StagedCopies::hand_out(StagedCopy& copy, FolderListing& destination) {
  if (copy.size > stage_.largest_copy() || !stage_.ready()) return false;
  while (stage_.full() || (copy.size > kWaitingCopyMaxBytes && stage_.busy())) take_oldest();
  if (walk_.run.abort || !hold_room(copy.size, copy.room)) return false;
  listing_ = &destination;
  ProgressProtocol& progress = walk_.services.progress;
  progress.set_file(copy.source, copy.size);
  progress.request_new_file();
  stage_.hand_out(std::move(copy));
  // As often as a copy made here would: the 中断 button is heard during a long group.
  pump_one_message(walk_.services.pump);
  if (walk_.run.abort) stage_.cancel();
  return true;
}

void StagedCopies::take_all() {
  if (walk_.run.abort) stage_.cancel();
  while (!stage_.empty()) take_oldest();
}

void StagedCopies::take_oldest() {
  StagedCopy copy = stage_.take_oldest([this] {
    pump_one_message(walk_.services.pump);
    // The bar of the file on show moves with its copy, as with a copy made here.
    walk_.services.progress.set_transferred_bytes(stage_.newest_transferred());
    if (walk_.run.abort) stage_.cancel();
  });
  if (!copy.started) return;  // cancelled before it began: the line stays as it was
  store::write_size_field(walk_.run.list.bytes, copy.size_field, copy.size);
  if (copy.copied) {
    listing_->remember(copy.name, copy.size, copy.write_time);
  } else {
    walk_.report_in_turn(store::copy_failed_line(platform::system_error_text(copy.error),
                                                 source_root(copy.source),
                                                 copy.destination));
  }
  walk_.services.progress.request_counter();
}

bool StagedCopies::hold_room(std::uint64_t size, std::uint64_t& held) {
  const std::uint64_t need = size + kStagedCopySlackBytes;
  if (room_ < need) {
    // Asked again only when what was held runs out: once per many files on a roomy drive.
    platform::DriveSpace space;
    platform::ErrorCode error = 0;
    if (!walk_.run.free_space_queries ||
        !platform::drive_space(walk_.run.current.root(), space, error)) {
      return false;
    }
    const std::uint64_t kept = kStageReserveBytes + stage_.room_held();
    room_ = space.free_bytes > kept ? space.free_bytes - kept : 0;
    if (room_ < need) return false;
  }
  room_ -= need;
  held = need;
  return true;
}

}  // namespace bk::engine
