// The per-file checks of a drop and the lines they append.
#include "registration/drop_session.h"

#include <algorithm>

#include "engine/destination_paths.h"
#include "platform/last_error.h"
#include "registration/registration_texts.h"
#include "store/list_line.h"

namespace bk::registration {

namespace {

// Room a sort record needs beyond a path, as every registration has reserved it.
constexpr int kRecordMargin = 20;

void raise_record_width(RegistrationWork& state, std::size_t length) {
  state.list.record_width =
      std::max(state.list.record_width, static_cast<int>(length) + kRecordMargin);
}

}  // namespace

bool register_file(DropSession& session, RegistrationWork& state, const std::string& full_path,
                   std::uint64_t size) {
  if (size > store::kMaxLineSize) {
    report_system_error(session, platform::kErrorFileTooLarge, full_path);
    return false;
  }
  raise_record_width(state, full_path.size());
  session.size_total += size;
  if (session.space_check && session.size_total > session.free_bytes) {
    session.report.add_line(store::entry_no_space_line(session.root, full_path));
    ++session.errors;
    return false;
  }
  store::append_file_line(session.lines, store::tab_joined_path(full_path), session.type, size);
  ++session.new_file_lines;
  return true;
}

void register_folder_only(DropSession& session, RegistrationWork& state,
                          const std::string& folder) {
  const std::size_t before = session.lines.size();
  store::append_folder_only_line(session.lines, folder, session.type);
  raise_record_width(state, session.lines.size() - before);
  ++session.new_folder_lines;
}

namespace {

// A byte below 0x20, or a colon (on Windows a colon in a name names a stream of another
// file; 0x3A is never a trail byte).
bool control_byte_or_colon_in(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == ':') return true;
  }
  return false;
}

}  // namespace

bool registrable_name(std::string_view name) {
  // name_is_safe also takes the folder-only marker, which is made of control bytes.
  return !control_byte_or_colon_in(name) && engine::name_is_safe(name);
}

bool registrable_path(std::string_view path) {
  return engine::folder_field_is_safe(path) && !control_byte_or_colon_in(path.substr(2));
}

void report_system_error(DropSession& session, platform::ErrorCode code, std::string_view path) {
  session.report.add_line(store::system_failed_line(platform::system_error_text(code), path));
  // A drop that ends without new lines deletes the error report when this count is 0, so a line
  // added must be counted.
  ++session.errors;
}

}  // namespace bk::registration
