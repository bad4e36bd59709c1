// The folder part and destination text checks, and the table's usable part.
#include "store/destination_check.h"

#include <algorithm>
#include <cstring>

#include "text/sjis.h"

namespace bk::store {

namespace {

bool is_forbidden_byte(unsigned char c) {
  return c <= 0x1F || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void add_once(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

void keep_usable(std::vector<std::string>& list, bool (*usable)(std::string_view)) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [usable](const std::string& entry) { return !usable(entry); }),
             list.end());
}

}  // namespace

FolderPartProblem check_folder_part(std::string_view part) {
  if (part.empty()) return FolderPartProblem::kEmpty;
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < part.size(); pos += text::char_length_at(part, pos)) {
    last = pos;
    // A destination is typed (or stored) as code page 932 text, where '?' is never part of a
    // name: an escape of the file names' kind is refused like the '?' it begins with.
    if (part[pos] == '?') return FolderPartProblem::kBadCharacter;
    if (text::char_length_at(part, pos) != 1) continue;
    const unsigned char c = static_cast<unsigned char>(part[pos]);
    // A lead byte counts as a character only with its trail byte: alone it would join the
    // byte after it (a backslash, a CR) once the name is put into a path or a line.
    if (is_forbidden_byte(c) || text::is_lead_byte(c)) return FolderPartProblem::kBadCharacter;
  }
  if (part == "." || part == "..") return FolderPartProblem::kDots;
  if (text::char_length_at(part, last) == 1 && (part[last] == ' ' || part[last] == '.')) {
    return FolderPartProblem::kBadEnd;
  }
  return FolderPartProblem::kNone;
}

bool is_usable_destination(std::string_view text) {
  if (!fits_entry(text) || text.size() < 4 || !is_drive_letter(text[0]) || text[1] != ':' ||
      text[2] != '\\') {
    return false;
  }
  const std::string_view folder = text.substr(3);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text::next_backslash(folder, start);
    const std::string_view part =
        folder.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (check_folder_part(part) != FolderPartProblem::kNone) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool is_usable_link_record(std::string_view record) {
  std::string source, target;
  return split_link_record(record, source, target) && is_usable_destination(source) &&
         is_usable_destination(target);
}

DestinationTable usable_part(const DestinationTable& table) {
  DestinationTable usable = table;
  if (!is_usable_destination(usable.current)) usable.current.clear();
  keep_usable(usable.destinations, is_usable_destination);
  keep_usable(usable.power_off, is_usable_destination);
  keep_usable(usable.links, is_usable_link_record);
  return usable;
}

std::vector<std::string> unusable_entries(const DestinationTable& table) {
  std::vector<std::string> found;
  if (!table.current.empty() && !is_usable_destination(table.current)) {
    add_once(found, table.current);
  }
  for (const std::string& entry : table.destinations) {
    if (!is_usable_destination(entry)) add_once(found, entry);
  }
  for (const std::string& entry : table.power_off) {
    if (!is_usable_destination(entry)) add_once(found, entry);
  }
  for (const std::string& record : table.links) {
    if (!is_usable_link_record(record)) add_once(found, record);
  }
  return found;
}

bool report_left_out(const std::vector<std::string>& left_out, ErrorReport& report) {
  for (const std::string& text : left_out) {
    if (!text.empty() && is_drive_letter(text.front())) {
      report.add_line(access_denied_line(text));
    } else {
      report.add_line(drive_not_recognised_line(destination_root(text)));
    }
  }
  return !left_out.empty();
}

}  // namespace bk::store
