// The error report "　エラー報告.txt" beside the executables: one line per problem of a
// registration or a backup run, tidied or deleted at the end, and the power-off runner's
// carry-over of an unresolved report through "BkList\err.txt".
//
// The report is a header line with the date, then error lines that each start with a
// five-character tag and end with one LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error_codes.h"
#include "platform/open_file.h"
#include "platform/system.h"
#include "store/file_names.h"

namespace bk::store {

// The report of one operation. The file stays open from start to close, and each line is
// handed to the system as it comes (no buffer in the program), so a report survives a crash
// of the program up to its last line and needs no flush before a message.
class ErrorReport {
 public:
  explicit ErrorReport(std::string path = kErrorReportFile) : path_(std::move(path)) {}

  // Replaces any earlier report by one holding only the header line of `today` (template
  // copy, atomic replace) and opens it (closing this report first if it was open). False with
  // `error` set when it could not be written or opened; the report then stays closed and
  // add_line writes nothing.
  bool start(const platform::LocalTime& today, platform::ErrorCode& error);
  bool start(platform::ErrorCode& error) { return start(platform::local_time(), error); }

  // Appends one formatted error line (see the *_line functions below). False when the
  // report is not open or the write failed; the caller still counts the error.
  bool add_line(std::string_view line);

  // Ends writing and closes the file; later add_line calls write nothing. The file stays as
  // it is.
  void close() { file_.close(); }

  bool is_open() const { return file_.is_open(); }
  // Lines written since start.
  std::size_t lines_added() const { return lines_added_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  platform::AppendingFile file_;
  std::size_t lines_added_ = 0;
};

// The header line "発生日付[YYYY/MM/DD]\n".
std::string report_header_line(const platform::LocalTime& today);

// Error lines, each ending with exactly one LF. `root` is a drive root such as "E:\";
// `system_text` is the system's message text (a trailing CR LF is removed here).
std::string drive_not_recognised_line(std::string_view root);                     // (PGM)
std::string access_denied_line(std::string_view line_text);                       // (PGM)
std::string update_no_space_line(std::string_view root, std::string_view source);  // (UPD)
std::string copy_no_space_line(std::string_view root, std::string_view source);    // (CPY)
std::string add_no_space_line(std::string_view root, std::string_view source);     // (ADD)
std::string entry_no_space_line(std::string_view root, std::string_view path);     // (ENT)
// (SYS) a copy failed: "(SYS)<text><source root> > <destination>\n".
std::string copy_failed_line(std::string_view system_text, std::string_view source_root,
                             std::string_view destination);
// (SYS) a system call on `path` failed.
std::string system_failed_line(std::string_view system_text, std::string_view path);
// (PGM) the destination table `path` exists but could not be read; nothing is backed up.
std::string table_unreadable_line(std::string_view system_text, std::string_view path);

// The report text without repeated lines: a line is dropped when a later line has the same
// bytes after the five-byte tag, so of equal texts only the last stays, at its own place;
// the other lines keep their order. Every kept line ends with LF. A line shorter than a tag
// only equals an identical line. Linear in the size of the text; lines of any length.
std::string consolidate_report_text(std::string_view report);

// Rewrites the closed report file consolidated (no template copy, atomic replace). False
// with `error` set when it cannot be read or rewritten; it is then left as it was.
bool consolidate_error_report(platform::ErrorCode& error,
                              const std::string& path = kErrorReportFile);

// Deletes the report; a missing report is no error. False with `error` set otherwise.
bool delete_error_report(platform::ErrorCode& error, const std::string& path = kErrorReportFile);

bool error_report_exists(const std::string& path = kErrorReportFile);

// What became of an earlier report at the power-off runner's start.
enum class EarlierReport {
  kNone,     // there was no report: an old copy is deleted (or, when it cannot be, left unused)
  kKept,     // the report is kept as the byte copy "BkList\err.txt"
  kNotKept,  // a report exists and could not be copied: `failed_file` (the report, or the
             // copy) and `error` say why; the report is left as it was
};

// Power-off runner, at start (after the user chose to go on): keeps a byte copy of the
// existing report as "BkList\err.txt", or deletes that copy when there is no report.
EarlierReport keep_earlier_report(platform::ErrorCode& error, std::string& failed_file,
                                  const std::string& report = kErrorReportFile,
                                  const std::string& copy = kErrorCarryOverFile);

// Power-off runner, at the end (report closed); `earlier_kept` says whether this run's start
// kept a copy (kKept): only that copy is used, never one left over from some other run. With
// errors: the consolidated report followed by the earlier report. Without errors: the
// earlier report comes back when it was kept, otherwise the report is deleted. The earlier
// report is taken as it was, only the CR of a CR LF line end is cut. Each rewrite is atomic. False with `error` set when a file could not be read or
// written; the report is then left as it was.
bool finish_report_with_earlier(bool errors_occurred, bool earlier_kept,
                                platform::ErrorCode& error,
                                const std::string& report = kErrorReportFile,
                                const std::string& copy = kErrorCarryOverFile);

}  // namespace bk::store
