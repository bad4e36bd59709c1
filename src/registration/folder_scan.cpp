// The subfolder walk and the listing of the collected folders.
//
// The walk lists every folder once and keeps its files for the second phase, so a tree is
// listed once in all; a folder the walk could not list is listed again there and reported.
#include "registration/folder_scan.h"

#include <vector>

#include "platform/files.h"
#include "registration/registration_texts.h"
#include "store/data_file.h"
#include "store/file_names.h"

namespace bk::registration {

namespace {

bool dot_name(const std::string& name) { return !name.empty() && name[0] == '.'; }

struct CollectedFolder {
  std::string path;                           // no trailing backslash
  bool listed = false;                        // the walk listed it: `files` holds its files
  std::vector<platform::FolderEntry> files;   // names not beginning with a dot
};

class FolderScan {
 public:
  FolderScan(DropSession& session, RegistrationWork& state, const RegistrationServices& services)
      : session_(session), state_(state), services_(services) {}

  void run(const std::string& folder) {
    collected_.push_back({folder, false, {}});
    if (session_.recurse) walk(0);
    write_folder_list();
    status().clear();
    for (CollectedFolder& each : collected_) list_and_register(each);
  }

 private:
  ScanStatus& status() { return services_.scan_status ? *services_.scan_status : silent_; }

  // Counts one entry; every 101st draws `draw` and dispatches one message.
  template <typename Draw>
  void count_entry(Draw draw) {
    if (++state_.scan_throttle <= kScanThrottleLimit) return;
    state_.scan_throttle = 0;
    draw();
    engine::pump_one_message(services_.pump);
  }

  void walk(std::size_t index) {
    std::vector<platform::FolderEntry> entries;
    platform::ErrorCode error = 0;
    const std::string folder = collected_[index].path;
    if (!platform::list_folder(folder, entries, error)) return;
    // All its files are kept before the walk goes on, so an abort in the middle of this
    // listing still leaves the folder's whole listing for the second phase.
    collected_[index].listed = true;
    take_files(collected_[index], entries);
    for (const platform::FolderEntry& entry : entries) {
      if (dot_name(entry.name)) continue;
      // A link (junction, symbolic link, mount point) is not entered: behind it lies what
      // is registered elsewhere, or the tree itself again (a\self -> .), which a walk would
      // list once per level without end. It gets no line.
      if (entry.is_folder && !entry.is_link && !registrable_name(entry.name)) {
        report_system_error(session_, platform::kErrorInvalidName,
                            folder + "\\" + entry.name + "\\");
      } else if (entry.is_folder && !entry.is_link) {
        ++session_.subfolders;
        collected_.push_back({folder + "\\" + entry.name, false, {}});
        if (state_.continue_flag == 1) walk(collected_.size() - 1);
      }
      count_entry([this] {
        status().draw_abort_label(status().pointer_over_abort_label());
        status().draw_subfolder_count(session_.subfolders);
      });
      if (state_.continue_flag == 0) return;
    }
  }

  void write_folder_list() {
    std::string text;
    for (const CollectedFolder& each : collected_) text += each.path + "\n";
    platform::ErrorCode ignored = 0;
    store::rewrite_plain_file(store::kFolderListFile, text, ignored);
  }

  void list_and_register(CollectedFolder& folder) {
    if (!folder.listed) list_now(folder);
    int registered = 0;
    for (const platform::FolderEntry& file : folder.files) {
      if (register_file(session_, state_, folder.path + "\\" + file.name, file.size)) {
        ++registered;
      }
    }
    if (registered == 0) register_folder_only(session_, state_, folder.path);
    folder.files.clear();
    folder.files.shrink_to_fit();
    count_entry([this] { status().draw_scan_progress(session_.new_file_lines); });
  }

  void list_now(CollectedFolder& folder) {
    std::vector<platform::FolderEntry> entries;
    platform::ErrorCode error = 0;
    if (!platform::list_folder(folder.path, entries, error)) {
      report_system_error(session_, error, folder.path + "\\");
      return;
    }
    take_files(folder, entries);
  }

  // The files of a listing that get lines; a name no line can hold is reported instead.
  void take_files(CollectedFolder& folder, const std::vector<platform::FolderEntry>& entries) {
    for (const platform::FolderEntry& entry : entries) {
      if (entry.is_folder || dot_name(entry.name)) continue;
      if (registrable_name(entry.name)) {
        folder.files.push_back(entry);
      } else {
        report_system_error(session_, platform::kErrorInvalidName,
                            folder.path + "\\" + entry.name);
      }
    }
  }

  DropSession& session_;
  RegistrationWork& state_;
  const RegistrationServices& services_;
  SilentScanStatus silent_;
  std::vector<CollectedFolder> collected_;
};

}  // namespace

void scan_dropped_folder(DropSession& session, RegistrationWork& state,
                         const RegistrationServices& services, const std::string& folder) {
  FolderScan(session, state, services).run(folder);
}

}  // namespace bk::registration
