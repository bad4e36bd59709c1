// Reading and writing the destination table file.
#include "store/destination_table.h"

#include "platform/files.h"
#include "store/data_file.h"
#include "store/text_lines.h"

namespace bk::store {

namespace {

// The line that `pos` starts, cut at its first CR; false at the end of the text.
bool next_table_line(std::string_view content, std::size_t& pos, std::string_view& line) {
  if (!next_line(content, pos, line)) return false;
  line = cut_at_cr(line);
  return true;
}

bool ends_list(std::string_view line) { return !line.empty() && line.front() == '*'; }

// Reads one list up to and including its end line. Lines that cannot be an entry are left
// out rather than split or cut, so no piece of one line ever becomes another entry.
void read_list(std::string_view content, std::size_t& pos, std::vector<std::string>& list) {
  std::string_view line;
  while (next_table_line(content, pos, line)) {
    if (ends_list(line)) return;
    if (list.size() < kMaxTableEntries && !line.empty() && line.size() <= kMaxEntryBytes) {
      list.emplace_back(line);
    }
  }
}

std::string normalized_current(std::string_view line) {
  if (line.empty() || ends_list(line) || line.size() > kMaxEntryBytes) return {};
  // The second and third bytes are taken to be ':' and '\', as the table has always been read.
  return destination_root(line) + destination_folder(line);
}

void write_list(std::string& out, const std::vector<std::string>& list) {
  std::size_t written = 0;
  for (const std::string& entry : list) {
    if (written == kMaxTableEntries) break;
    if (!fits_entry(entry)) continue;
    out += entry;
    out += '\n';
    ++written;
  }
  out += kListEndLine;
  out += '\n';
}

}  // namespace

DestinationTable parse_destination_table(std::string_view content) {
  DestinationTable table;
  std::size_t pos = 0;
  std::string_view line;
  if (!next_table_line(content, pos, line)) return table;
  table.current = normalized_current(line);
  read_list(content, pos, table.destinations);
  read_list(content, pos, table.power_off);
  read_list(content, pos, table.links);
  if (next_table_line(content, pos, line)) {
    table.eml_option = (!line.empty() && line.front() == '0') ? 0 : 1;
  }
  return table;
}

std::string format_destination_table(const DestinationTable& table) {
  std::string out;
  if (!table.current.empty() && fits_entry(table.current)) {
    out += table.current;
    out += '\n';
  } else {
    out += kListEndLine;
    out += '\n';
  }
  write_list(out, table.destinations);
  write_list(out, table.power_off);
  write_list(out, table.links);
  out += table.eml_option == 0 ? "0\n" : "1\n";
  return out;
}

TableRead read_destination_table(DestinationTable& table, platform::ErrorCode& error,
                                 const std::string& path) {
  std::string content;
  if (platform::read_file(path, content, error)) {
    table = parse_destination_table(content);
    return TableRead::kRead;
  }
  table = parse_destination_table(kInitialDestinationTable);
  // Only these two mean that the file is not there; anything else (no access, locked by
  // another program, a folder of that name, a failing disk) leaves the file unknown.
  if (error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound) {
    return TableRead::kMissing;
  }
  return TableRead::kUnreadable;
}

DestinationTable load_destination_table(const std::string& path) {
  DestinationTable table;
  platform::ErrorCode ignored = 0;
  read_destination_table(table, ignored, path);
  return table;
}

std::string read_current_destination(const std::string& path) {
  return load_destination_table(path).current;
}

bool save_destination_table(const DestinationTable& table, platform::ErrorCode& error,
                            const std::string& path) {
  return rewrite_data_file(path, format_destination_table(table), error);
}

bool reset_destination_table(platform::ErrorCode& error, const std::string& path) {
  return rewrite_data_file(path, kInitialDestinationTable, error);
}

bool fits_entry(std::string_view text) {
  return !text.empty() && text.size() <= kMaxEntryBytes && text.front() != '*' &&
         text.find_first_of("\r\n") == std::string_view::npos;
}

bool append_entry(std::vector<std::string>& list, std::string_view text) {
  if (!fits_entry(text) || list.size() >= kMaxTableEntries) return false;
  list.emplace_back(text);
  return true;
}

bool make_link_record(std::string_view source, std::string_view target, std::string& record) {
  std::string made;
  made.reserve(source.size() + 3 + target.size());
  made += source;
  made += kLinkSeparator;
  made += target;
  if (!fits_entry(made)) {
    record.clear();
    return false;
  }
  record = std::move(made);
  return true;
}

bool split_link_record(std::string_view record, std::string& source, std::string& target) {
  const std::size_t at = record.find(kLinkSeparator);
  if (at == std::string_view::npos) {
    source.clear();
    target.clear();
    return false;
  }
  source = std::string(record.substr(0, at));
  target = std::string(record.substr(at + 3));
  return true;
}

std::string destination_root(std::string_view text) {
  if (text.empty()) return {};
  return std::string(1, text.front()) + ":\\";
}

std::string destination_folder(std::string_view text) {
  return text.size() > 3 ? std::string(text.substr(3)) : std::string();
}

}  // namespace bk::store
