// The registration's messages and status texts filled in from their fixed formats.
#pragma once

#include <string>
#include <string_view>

#include "platform/system.h"

namespace bk::registration {

// These functions only build text and show nothing; callers hand a message to tell(). The views
// are read during the call alone, as the result is a string of its own.
std::string drive_not_recognised_message(std::string_view root);
std::string whole_drive_message(std::string_view root_path);
std::string folder_on_file_type_message(std::string_view path);
std::string file_on_folder_type_message(std::string_view path);
std::string cross_type_duplicates_message(int count, std::string_view type_label);
// `places` is the number of folder groups put back, not of their lines.
std::string partial_folder_message(int places);
std::string list_not_read_message(std::string_view list_file, std::string_view system_text);
std::string list_not_saved_message(std::string_view list_file, std::string_view system_text);
std::string list_not_shown_message(std::string_view list_file, std::string_view system_text);

std::string subfolder_count_text(int subfolders);
std::string scan_progress_text(int new_file_lines);
std::string merge_progress_text(int checked, int new_file_lines);

// The merge puts this once in front of the joined duplicate_line texts to form the report.
std::string duplicate_report_header(const platform::LocalTime& today,
                                    std::string_view type_label);
std::string duplicate_line(std::string_view full_path, std::string_view type_label);

}  // namespace bk::registration
