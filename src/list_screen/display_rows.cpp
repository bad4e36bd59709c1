// Building the display rows and their texts from a list text.
#include "list_screen/display_rows.h"

#include <iterator>
#include <utility>

#include "list_screen/display_format.h"
#include "list_screen/list_display_texts.h"
#include "store/list_line.h"
#include "store/type_labels.h"
#include "text/sjis.h"

namespace bk::list_screen {

namespace {

// `text` as the fixed row field holds it: at most its size less the NUL, whole characters.
std::string row_name(std::string text) {
  text.resize(text::cut_length(text, kRowNameBufferSize - 1));
  return text;
}

// A row of `kind` showing the line at `offset`, the `line_index`th of the text.
DisplayRow row_of(RowKind kind, std::string name, std::string size, std::size_t offset,
                  int line_index) {
  DisplayRow row;
  row.kind = kind;
  row.name = row_name(std::move(name));
  row.size = std::move(size);
  row.line_offset = offset;
  row.line_index = line_index;
  return row;
}

}  // namespace

DisplayRows build_display_rows(const store::ListText& list) {
  DisplayRows result;
  result.rows.reserve(static_cast<std::size_t>(list.line_count + list.folder_count));
  std::string previous_folder;
  bool have_folder = false;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(list.bytes, pos, line)) {
    if (!line.well_formed) continue;
    std::string folder_text(line.folder());
    folder_text += '\\';
    if (!line.is_folder_only()) ++result.displayed_file_lines;
    if (!have_folder || folder_text != previous_folder) {
      have_folder = true;
      previous_folder = folder_text;
      result.rows.push_back(
          row_of(RowKind::kFolder, folder_text, std::string(), line.offset, result.line_count));
      ++result.folder_count;
    }
    result.rows.push_back(row_of(RowKind::kFile,
                                 std::string(kFileRowIndent) + std::string(line.name()),
                                 size_text(line.size()), line.offset, result.line_count));
    ++result.line_count;
  }
  return result;
}

std::string size_text(std::uint64_t size) { return scaled_size_text(size, kRowByteUnit); }

std::string scaled_size_text(std::uint64_t size, const char* byte_unit,
                             std::string_view padding) {
  const std::string pad(padding);
  double x = static_cast<double>(size);
  if (x < 1024) return formatted(kWholeSizeFormat, static_cast<int>(x), byte_unit, pad.c_str());
  std::size_t divisions = 0;
  // Past the last unit the number simply grows (only a total of several lists gets there).
  while (x >= 1024 && divisions < std::size(kScaledUnits)) {
    x /= 1024;
    ++divisions;
  }
  return formatted(kScaledSizeFormat, x, kScaledUnits[divisions - 1], pad.c_str());
}

std::string list_header_text(char type) {
  const std::string_view label = store::type_label(type);
  const std::string shown = label.empty() ? std::string(kNoTypeLabel) : std::string(label);
  return formatted(kListHeaderFormat, shown.c_str());
}

char first_line_type(const store::ListText& list) {
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(list.bytes, pos, line)) {
    if (line.well_formed) return line.type();
  }
  return 0;
}

}  // namespace bk::list_screen
