// Loading and saving list files through the platform layer and the whole-file rewrite.
#include "store/list_files.h"

#include <cstdio>
#include <limits>

#include "platform/files.h"
#include "store/data_file.h"
#include "store/list_texts.h"
#include "store/text_lines.h"
#include "store/type_labels.h"

namespace bk::store {

namespace {

// Either code means there is nothing at the path, the file or its folder being absent. Loading
// takes that as an empty list and saving an empty list takes it as already deleted.
bool is_missing(platform::ErrorCode error) {
  return error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound;
}

}  // namespace

std::string list_file_name(char drive, std::string_view folder, char type) {
  // A string_view need not end with a zero byte, which the format's string argument requires,
  // hence the copy.
  const std::string folder_text(folder);
  // With a null buffer and size 0, snprintf writes nothing and returns the length the name needs.
  const int length = std::snprintf(nullptr, 0, kListFileNameFormat, drive, folder_text.c_str(),
                                   type);
  // One character more than the name, because snprintf also writes a terminating zero; the resize
  // below cuts it off again.
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(&name[0], name.size(), kListFileNameFormat, drive, folder_text.c_str(), type);
  name.resize(static_cast<std::size_t>(length));
  return name;
}

bool load_list(const std::string& path, ListText& list, platform::ErrorCode& error) {
  std::string bytes;
  platform::ErrorCode read_error = 0;
  const bool read = platform::read_file(path, bytes, read_error);
  // Whatever a failed read left in the buffer must not reach the list, since callers rely on it
  // being empty after a failure.
  if (!read) bytes.clear();
  list = make_list_text(std::move(bytes));
  if (read || is_missing(read_error)) return true;
  error = read_error;
  return false;
}

bool save_list(const std::string& path, const ListText& list, platform::ErrorCode& error) {
  if (!list.empty()) {
    // A run that changed nothing leaves the text as it was read: writing the file again
    // would only cost a flush of the whole list to the disk.
    if (platform::file_holds(path, list.bytes)) return true;
    return rewrite_data_file(path, list.bytes, error);
  }
  platform::ErrorCode delete_error = 0;
  // The deletion is simply tried and a missing file accepted afterwards, so no separate existence
  // check is needed.
  if (platform::delete_file(path, delete_error) || is_missing(delete_error)) return true;
  error = delete_error;
  return false;
}

std::uint64_t destination_size_total(char drive, std::string_view folder) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t total = 0;
  for (char type = kFirstTypeDigit; type <= kLastTypeDigit; ++type) {
    std::string bytes;
    platform::ErrorCode error = 0;
    if (!platform::read_file(list_file_name(drive, folder, type), bytes, error)) continue;
    cut_cr_before_lf(bytes);
    const std::uint64_t part = size_total_of(bytes);
    // The sum stops at the maximum instead of wrapping. The test subtracts because total + part
    // could itself overflow: with total at kMax - 5 and part 10, 10 > 5 holds and the total
    // becomes kMax.
    total = part > kMax - total ? kMax : total + part;
  }
  return total;
}

DestinationLines destination_file_lines(char drive, std::string_view folder) {
  DestinationLines result;
  for (char type = kFirstTypeDigit; type <= kLastTypeDigit; ++type) {
    const std::string path = list_file_name(drive, folder, type);
    std::string bytes;
    platform::ErrorCode error = 0;
    if (platform::read_file(path, bytes, error)) {
      cut_cr_before_lf(bytes);
      // The digit becomes an array index, so type '3' sets present[2].
      result.present[static_cast<std::size_t>(type - kFirstTypeDigit)] = true;
      result.file_lines += file_line_count_of(bytes);
    } else if (!is_missing(error) && platform::path_exists(path)) {
      // There but unreadable; other errors (a name that cannot exist) mean no file.
      result.present[static_cast<std::size_t>(type - kFirstTypeDigit)] = true;
    }
  }
  return result;
}

}  // namespace bk::store
