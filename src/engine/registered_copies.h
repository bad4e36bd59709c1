// Which copies at a destination lists still back up, so that a mirror deletes nothing
// another registration needs: a differential list keeps copies whose source is gone, and
// the same folder registered from two drives shares one copy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/destination_paths.h"
#include "engine/run_state.h"

namespace bk::engine {

class RegisteredCopies {
 public:
  // Reads the lists of every type '1' to '5' of the run's current destination except the
  // one being walked (whose own lines the caller knows): the type '1' list as it was
  // loaded when it was walked in this run (`RunState::file_list_at_start`), the others
  // from their files. Once
  // only; later calls keep the first answer. False when one of them exists but cannot be
  // read: what it registers is then unknown and nothing may be deleted for it.
  bool load_other_lists(const RunState& run);

  // Adds the groups of `text` (a list text of `destination`) to the folders only.
  void add_list(const Destination& destination, std::string_view text);

  // Adds the groups of `text` with their file names, as the other lists are read.
  void add_list_files(const Destination& destination, std::string_view text);

  // The destination folders (each ending with a backslash) the lists back up into: a
  // folder registration's folder, or for a single file the folder it lies in.
  const std::vector<std::string>& folders() const { return folders_; }

  // True when `folder` (no trailing backslash) or a folder below it is among them.
  bool registers_folder_or_below(std::string_view folder) const;

  // True when a line of the other lists copies onto `destination_path`.
  bool registers_file(std::string_view destination_path) const;

 private:
  struct Group {
    std::string folder;              // destination folder, trailing backslash
    std::vector<std::string> names;  // file names of its lines
  };
  void add_text(const Destination& destination, std::string_view text, bool with_names);

  bool loaded_ = false;
  bool readable_ = true;
  std::vector<std::string> folders_;
  std::vector<Group> groups_;
};

}  // namespace bk::engine
