// The drop handler's checks of every dropped item, its free-space total and its ending.
#include "registration/drop_registration.h"

#include "platform/files.h"
#include "platform/last_error.h"
#include "platform/volumes.h"
#include "registration/drop_session.h"
#include "registration/folder_scan.h"
#include "registration/registration_end.h"
#include "registration/registration_messages.h"
#include "registration/registration_texts.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/list_files.h"
#include "store/list_sort.h"

namespace bk::registration {

namespace {

constexpr std::size_t kDriveRootLength = 3;  // "D:\"

bool folder_type(char type) { return type != '1'; }
bool recursive_type(char type) { return type == '3' || type == '5'; }

class Drop {
 public:
  Drop(RegistrationWork& state, const RegistrationServices& services)
      : state_(state), services_(services) {}

  DropOutcome run(char zone, const std::vector<std::string>& paths) {
    session_.type = zone;
    session_.root = state_.current.root();
    if (state_.free_space_queries && state_.current.drive != 0) {
      platform::DriveSpace space;
      platform::ErrorCode error = 0;
      if (!platform::drive_space(session_.root, space, error)) {
        tell(services_, drive_not_recognised_message(session_.root));
        return DropOutcome::kDriveNotRecognised;
      }
      session_.space_check = true;
      session_.free_bytes = space.free_bytes;
    }
    if (!load_zone_list()) return DropOutcome::kListNotRead;
    const int lines_before = state_.list.line_count;

    platform::ErrorCode ignored = 0;
    session_.report.start(ignored);
    status().clear();
    state_.registration = RegistrationState::kScanning;
    if (folder_type(session_.type)) {
      session_.recurse = recursive_type(session_.type);
    } else {
      status().draw_abort_label(false);
    }

    for (const std::string& path : paths) {
      if (!register_item(path)) break;
    }
    return finish(lines_before);
  }

 private:
  ScanStatus& status() { return services_.scan_status ? *services_.scan_status : silent_; }

  // The zone's list becomes the list text (an empty one when it has no file yet), shown.
  bool load_zone_list() {
    state_.registration = RegistrationState::kLoaded;
    state_.current_type = session_.type;
    const std::string file =
        store::list_file_name(state_.current.drive, state_.current.folder, session_.type);
    platform::ErrorCode error = 0;
    if (!store::load_list(file, state_.list, error)) {
      // Merging into an empty text would save it over the registrations the file holds.
      tell(services_, list_not_read_message(file, platform::system_error_text(error)));
      end_registration(state_);
      return false;
    }
    store::folder_sort(state_.list);
    if (services_.refill) services_.refill();
    return true;
  }

  // One dropped item. Returns false when the user stopped the drop.
  bool register_item(const std::string& path) {
    if (path.size() == kDriveRootLength) {
      tell(services_, whole_drive_message(path));
      return true;
    }
    // A network path (\\server\share\...), which a drop from a network folder gives, a part
    // that is empty, "." or "..", or a byte below 0x20: no line that a run takes can hold it.
    if (!registrable_path(path)) {
      report_system_error(session_, platform::kErrorInvalidName, path);
      return true;
    }
    // Paths of any length are taken: the platform layer reaches them all. What it cannot
    // reach (gone, too long even for it, a malformed name) is reported with its error.
    platform::FileInfo info;
    platform::ErrorCode error = 0;
    if (!platform::file_info(path, info, error)) {
      report_system_error(session_, error, path);
      return true;
    }
    if (info.is_folder != folder_type(session_.type)) {
      tell(services_, info.is_folder ? folder_on_file_type_message(path)
                                     : file_on_folder_type_message(path));
      return true;
    }
    if (!folder_type(session_.type)) {
      // Past the free space the file is refused and the next one is tried: only a line
      // written lets the abort label stop the drop.
      if (!register_file(session_, state_, path, info.size)) return true;
      return state_.continue_flag != 0;
    }
    status().clear();
    status().draw_abort_label(false);
    scan_dropped_folder(session_, state_, services_, path);
    return state_.continue_flag != 0;
  }

  DropOutcome finish(int lines_before) {
    platform::ErrorCode error = 0;
    bool handed_on = store::rewrite_data_file(store::kDropLinesFile, session_.lines, error);
    if (!handed_on) {
      tell(services_, list_not_saved_message(store::kDropLinesFile,
                                             platform::system_error_text(error)));
    }
    session_.report.close();
    const int new_lines = session_.new_file_lines + session_.new_folder_lines;
    DropOutcome outcome = DropOutcome::kMergePending;
    if (new_lines == 0 || !handed_on) {
      if (session_.errors != 0) {
        tell(services_, kRegistrationErrorsMessage);
      } else {
        platform::ErrorCode ignored = 0;
        store::delete_error_report(ignored);
      }
      outcome = DropOutcome::kNothingWritten;
    } else {
      state_.list.line_count = lines_before + new_lines;
      state_.merge_new_files = session_.new_file_lines;
      state_.drop_errors = session_.errors;
    }
    state_.continue_flag = 1;
    if (outcome == DropOutcome::kMergePending) {
      state_.registration = RegistrationState::kMerge;
    } else {
      end_registration(state_);
    }
    // A delete click during the scan named rows of the list before this drop.
    state_.delete_request = 0;
    status().clear();
    return outcome;
  }

  RegistrationWork& state_;
  const RegistrationServices& services_;
  SilentScanStatus silent_;
  DropSession session_;
};

}  // namespace

bool drop_accepted(const RegistrationWork& state, char zone) {
  return zone != 0 && state.registration == RegistrationState::kIdle &&
         state.open_messages == 0;
}

DropOutcome register_drop(RegistrationWork& state, char zone,
                          const std::vector<std::string>& paths,
                          const RegistrationServices& services) {
  if (!drop_accepted(state, zone)) return DropOutcome::kIgnored;
  return Drop(state, services).run(zone, paths);
}

}  // namespace bk::registration
