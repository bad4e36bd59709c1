// The registration reset tool: after one question, every list file of the data folder is
// deleted and the destination table gets its initial content.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bk::tools {

// Shows `message` as a yes/no question with font unit `font_unit` and gives the dialog's
// answer (1 yes, 2 no, 0 closed, 7 hidden sequence).
using AskQuestion = std::function<int(std::string_view message, int font_unit)>;

struct RegistrationResetResult {
  bool confirmed = false;     // "はい" or the hidden sequence
  int lists_deleted = 0;      // list files removed
  int lists_left = 0;         // list files that could not be removed (left as they were)
  bool table_reset = false;   // the destination table holds the initial ten bytes
  int temporaries_removed = 0;  // rewrite temporaries of cut-short rewrites, see data_file.h
};

// True for a file name that ends in ".ini" (any ASCII case), and is more than the suffix.
bool is_list_file_name(std::string_view name);

// Deletes every file of `data_folder` whose own (long) name is a list file name, except
// read-only ones. Folders and other names are left alone, so no short 8.3 alias can widen
// the match. A missing folder deletes nothing.
RegistrationResetResult delete_list_files(const std::string& data_folder);

// The whole tool. The font unit and the destination table are taken relative to the
// current directory; the list files are deleted in the data folder beside the program
// (`program_folder`, no trailing backslash), and the temporaries that cut-short rewrites
// left there and in the program folder, unless a running program holds them. Nothing
// changes unless `ask` answers yes.
RegistrationResetResult run_registration_reset(const AskQuestion& ask,
                                               const std::string& program_folder);

}  // namespace bk::tools
