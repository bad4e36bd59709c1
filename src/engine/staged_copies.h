// A folder group's copies of new files handed to the copy stage, and taken back in list
// order as the engine would have made them itself: the size field, the counter request,
// the "(SYS)" line of a failed copy, and the destination listing told of each new copy.
#pragma once

#include <cstdint>

#include "engine/copy_stage.h"
#include "engine/folder_listing.h"
#include "engine/list_walk.h"

namespace bk::engine {

// Free space the stage leaves alone: close to a full drive the engine copies one file at a
// time, so which file finds the drive full never depends on which copy wrote first.
inline constexpr std::uint64_t kStageReserveBytes = 64u << 20;
// What one file may take beyond its size: the last cluster, the file system's records.
inline constexpr std::uint64_t kStagedCopySlackBytes = 1u << 20;
// A larger copy is handed out only when a worker is free to start it at once, so that the
// file on show is one being copied and its bar moves from the moment it shows.
inline constexpr std::uint64_t kWaitingCopyMaxBytes = 4u << 20;

class StagedCopies {
 public:
  StagedCopies(ListWalk& walk, CopyStage& stage) : walk_(walk), stage_(stage) {}

  // Hands the copy of a new file to the stage and tells the progress thread of it. False
  // when the engine is to copy it itself: the stage is off, the file is larger than the
  // stage takes, the drive is nearly full or its free space unknown. `copy` is then left
  // as it was.
  bool hand_out(StagedCopy& copy, FolderListing& destination);

  // True when a copy not taken back yet goes to a file of `name`.
  bool hold(std::string_view name) const { return !stage_.empty() && stage_.holds(name); }

  // Takes back every copy handed out, oldest first, pumping messages while one is still
  // being made; after 中断 the copies not started are dropped and those in flight cut.
  void take_all();

 private:
  void take_oldest();
  // Holds room on the destination drive for a copy of `size` bytes; false when it lacks.
  bool hold_room(std::uint64_t size, std::uint64_t& held);

  ListWalk& walk_;
  CopyStage& stage_;
  FolderListing* listing_ = nullptr;  // the group's destination listing
  std::uint64_t room_ = 0;  // free space the stage may still hold before it asks again
};

}  // namespace bk::engine
