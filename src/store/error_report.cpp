// Writing, consolidating and carrying over the error report.
#include "store/error_report.h"

#include <cstdio>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "platform/files.h"
#include "store/data_file.h"
#include "store/error_report_texts.h"
#include "store/text_lines.h"
#include "text/format_fill.h"

namespace bk::store {

namespace {

// Matches the length of the kTag strings, which consolidate_report_text cuts off before comparing
// lines. A tag of another length would shift that comparison.
constexpr std::size_t kTagLength = 5;

std::string tagged(std::string_view tag, std::string_view format,
                   std::initializer_list<std::string_view> args) {
  return std::string(tag) + text::fill_format(format, args);
}

// The system's text without its trailing line end, so that each line has one LF only.
std::string_view without_line_end(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool delete_if_present(const std::string& path, platform::ErrorCode& error) {
  if (!platform::path_exists(path)) return true;
  return platform::delete_file(path, error);
}

}  // namespace

// Closing comes first, so that this object holds no handle on the file being replaced. The &&
// opens the file only after a successful rewrite; otherwise file_ stays closed, which is what
// makes add_line refuse. The header does not count in lines_added_.
bool ErrorReport::start(const platform::LocalTime& today, platform::ErrorCode& error) {
  file_.close();
  lines_added_ = 0;
  return rewrite_data_file(path_, report_header_line(today), error) && file_.open(path_, error);
}

// The line goes out as given, so it must already carry its LF. The system's error code is dropped
// here; the caller learns only that the line was not written.
bool ErrorReport::add_line(std::string_view line) {
  platform::ErrorCode error = 0;
  if (!file_.is_open() || !file_.append(line, error)) return false;
  ++lines_added_;
  return true;
}

std::string report_header_line(const platform::LocalTime& today) {
  char text[64];
  const int length =
      std::snprintf(text, sizeof text, kReportHeaderFormat, today.year, today.month, today.day);
  // snprintf returns a negative value on failure; cast directly to size_t, that would ask for an
  // enormous string, so it becomes an empty one.
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string drive_not_recognised_line(std::string_view root) {
  // The tag is joined to the head here because the format starts with %s, and the LF comes from
  // the tail text, not from the format.
  const std::string head = std::string(kTagProgram) + kDriveNotRecognisedHead;
  return text::fill_format(kDriveNotRecognisedFormat, {head, root, kDriveNotRecognisedTail});
}

std::string access_denied_line(std::string_view line_text) {
  return tagged(kTagProgram, kAccessDeniedFormat, {without_line_end(line_text)});
}

std::string update_no_space_line(std::string_view root, std::string_view source) {
  return tagged(kTagUpdate, kUpdateNoSpaceFormat, {root, source});
}

std::string copy_no_space_line(std::string_view root, std::string_view source) {
  return tagged(kTagCopy, kCopyNoSpaceFormat, {root, source});
}

// Shares its format with copy_no_space_line, so for the same root and source the two lines differ
// only in the tag, and consolidation keeps just the later one.
std::string add_no_space_line(std::string_view root, std::string_view source) {
  return tagged(kTagAdd, kCopyNoSpaceFormat, {root, source});
}

std::string entry_no_space_line(std::string_view root, std::string_view path) {
  return tagged(kTagEntry, kEntryNoSpaceFormat, {root, path});
}

std::string copy_failed_line(std::string_view system_text, std::string_view source_root,
                             std::string_view destination) {
  const std::string from = std::string(source_root) + kCopyFailedArrow;
  return tagged(kTagSystem, kCopyFailedFormat, {without_line_end(system_text), from, destination});
}

std::string system_failed_line(std::string_view system_text, std::string_view path) {
  return tagged(kTagSystem, kSystemFailedFormat, {without_line_end(system_text), path});
}

std::string table_unreadable_line(std::string_view system_text, std::string_view path) {
  return tagged(kTagProgram, kTableUnreadableFormat, {without_line_end(system_text), path});
}

std::string consolidate_report_text(std::string_view report) {
  // These views, and those in the sets below, point into `report`; nothing is copied until `out`
  // is built.
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  std::string_view line;
  while (next_line(report, pos, line)) lines.push_back(line);

  // From the last line back: a line stays when no later line had the same text after its
  // tag. One pass with a hash set instead of comparing every pair.
  std::unordered_set<std::string_view> later_texts;
  // Kept apart so that a whole line "abc" never matches the text "abc" after a tag. Such lines
  // cannot go through the other branch, as substr throws when it starts past the end.
  std::unordered_set<std::string_view> later_short_lines;
  std::vector<bool> keep(lines.size());
  std::size_t kept_bytes = 0;
  // For "(CPY)x", "(ADD)y", "(ADD)x" the pass keeps the third and second lines, then drops the
  // first because "x" is already in the set.
  for (std::size_t i = lines.size(); i-- > 0;) {
    const std::string_view l = lines[i];
    keep[i] = l.size() >= kTagLength ? later_texts.insert(l.substr(kTagLength)).second
                                     : later_short_lines.insert(l).second;
    if (keep[i]) kept_bytes += l.size() + 1;
  }

  std::string out;
  out.reserve(kept_bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!keep[i]) continue;
    out += lines[i];
    out += '\n';
  }
  return out;
}

bool consolidate_error_report(platform::ErrorCode& error, const std::string& path) {
  std::string report;
  if (!platform::read_file(path, report, error)) return false;
  return rewrite_plain_file(path, consolidate_report_text(report), error);
}

bool delete_error_report(platform::ErrorCode& error, const std::string& path) {
  return delete_if_present(path, error);
}

bool error_report_exists(const std::string& path) { return platform::path_exists(path); }

// `failed_file` is non-empty only with kNotKept, and it tells a failed read of the report from a
// failed write of the copy.
EarlierReport keep_earlier_report(platform::ErrorCode& error, std::string& failed_file,
                                  const std::string& report, const std::string& copy) {
  failed_file.clear();
  if (!platform::path_exists(report)) {
    // No report is at risk: a stale copy that cannot go is left alone and never used.
    platform::ErrorCode ignored = 0;
    delete_if_present(copy, ignored);
    return EarlierReport::kNone;
  }
  std::string content;
  if (!platform::read_file(report, content, error)) {
    failed_file = report;
    return EarlierReport::kNotKept;
  }
  if (!rewrite_plain_file(copy, content, error)) {
    failed_file = copy;
    return EarlierReport::kNotKept;
  }
  return EarlierReport::kKept;
}

bool finish_report_with_earlier(bool errors_occurred, bool earlier_kept,
                                platform::ErrorCode& error, const std::string& report,
                                const std::string& copy) {
  std::string earlier;
  // Read before anything is written, so a failure here leaves the report alone. Without a kept
  // copy `earlier` stays empty and adds nothing below.
  if (earlier_kept && !platform::read_file(copy, earlier, error)) return false;
  cut_cr_before_lf(earlier);

  if (!errors_occurred) {
    if (!earlier_kept) return delete_if_present(report, error);
    return rewrite_plain_file(report, earlier, error);
  }
  std::string current;
  if (!platform::read_file(report, current, error)) return false;
  // Only this run's lines are consolidated: a line that also stands in the earlier report appears
  // in both parts. The consolidated part ends with LF, so the earlier header starts on its own
  // line.
  return rewrite_plain_file(report, consolidate_report_text(current) + earlier, error);
}

}  // namespace bk::store
