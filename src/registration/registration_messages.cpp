// Filling the registration's formats; paths of any length are taken whole.
#include "registration/registration_messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "registration/registration_services.h"
#include "registration/registration_texts.h"

namespace bk::registration {

namespace {

// printf-style formatting into a string of the size the text needs.
std::string format_text(const char* format, ...) {
  // Formats twice: the first pass only measures, the second writes. A vsnprintf call uses up its
  // va_list, so the second pass needs the copy taken before the first. Arguments are not converted
  // to what the format expects, so each caller must match its format's order and types.
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  // An empty result or a formatting error (negative length) gives an empty string.
  if (length > 0) {
    // One byte more for the terminating null, which the assign leaves out: "12" measures 2, takes
    // a buffer of 3 and returns 2 characters.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    out.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
  return out;
}

// A string_view need not end in a null, which %s relies on. The temporary copy lives until the end
// of the calling expression, so its c_str() stays valid throughout format_text.
std::string str(std::string_view text) { return std::string(text); }

}  // namespace

void tell(const RegistrationServices& services, std::string_view text) {
  // The answer is dropped, so a caller cannot branch on it.
  if (services.ask) services.ask(text, 0);
}

std::string drive_not_recognised_message(std::string_view root) {
  return format_text(kDriveNotRecognisedFormat, kDriveNotRecognisedHead, str(root).c_str(),
                     kDriveNotRecognisedTail);
}

std::string whole_drive_message(std::string_view root_path) {
  return format_text(kWholeDriveFormat, str(root_path).c_str());
}

std::string folder_on_file_type_message(std::string_view path) {
  // Shares its format with file_on_folder_type_message; only the second argument differs.
  return format_text(kMixedInFormat, str(path).c_str(), kFolderOnFileType);
}

std::string file_on_folder_type_message(std::string_view path) {
  return format_text(kMixedInFormat, str(path).c_str(), kFileOnFolderType);
}

std::string cross_type_duplicates_message(int count, std::string_view type_label) {
  return format_text(kCrossTypeDuplicatesFormat, count, str(type_label).c_str());
}

std::string partial_folder_message(int places) {
  return format_text(kPartialFolderFormat, places);
}

std::string list_not_read_message(std::string_view list_file, std::string_view system_text) {
  return format_text(kListNotReadFormat, str(list_file).c_str(), str(system_text).c_str());
}

std::string list_not_saved_message(std::string_view list_file, std::string_view system_text) {
  return format_text(kListNotSavedFormat, str(list_file).c_str(), str(system_text).c_str());
}

std::string list_not_shown_message(std::string_view list_file, std::string_view system_text) {
  return format_text(kListNotShownFormat, str(list_file).c_str(), str(system_text).c_str());
}

std::string subfolder_count_text(int subfolders) {
  return format_text(kSubfolderCountFormat, subfolders);
}

std::string scan_progress_text(int new_file_lines) {
  return format_text(kScanProgressFormat, new_file_lines);
}

std::string merge_progress_text(int checked, int new_file_lines) {
  // Both arguments are int, so a swapped pair would still compile.
  return format_text(kMergeProgressFormat, checked, new_file_lines);
}

std::string duplicate_report_header(const platform::LocalTime& today,
                                    std::string_view type_label) {
  return format_text(kDuplicateReportHeaderFormat, today.year, today.month, today.day,
                     str(type_label).c_str());
}

std::string duplicate_line(std::string_view full_path, std::string_view type_label) {
  // merge_registration joins these lines with nothing between them, so a line end can come only
  // from the format.
  return format_text(kDuplicateLineFormat, str(full_path).c_str(), str(type_label).c_str());
}

}  // namespace bk::registration
