// Drive letters to native folders, and CP932 paths to native UTF-8 paths.
#include "platform/drive_map_posix.h"

#include <array>
#include <cstring>
#include <mutex>

#include "platform/code_page_posix.h"
#include "text/name_escape.h"
#include "text/sjis.h"

namespace bk::platform {

namespace {

struct DriveMap {
  std::mutex lock;
  std::array<std::string, 26> folders;
  std::array<std::string, 26> file_systems;
};

DriveMap& drive_map() {
  static DriveMap map;
  return map;
}

int letter_index(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

// Characters Windows refuses in a name, looked for in the CP932 component before its
// escapes are decoded: '|' can be a trail byte, so characters are walked. A '?' there is
// an escape or no name at all (the conversion refuses it).
bool valid_component(const std::string& cp932) {
  for (std::size_t pos = 0; pos < cp932.size(); pos += text::char_length_at(cp932, pos)) {
    const unsigned char c = static_cast<unsigned char>(cp932[pos]);
    if (text::char_length_at(cp932, pos) == 1 && (c < 0x20 || std::strchr("<>:\"|*", c) != nullptr)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The wide functions take paths of up to 32,767 UTF-16 units in the \\?\ form; a CP932
// character and a ?uXXXX escape are one unit, a ?UXXXXXX escape (a surrogate pair) two.
bool path_fits_limit(const std::string& path) {
  constexpr std::size_t kMaxPathUnits = 32767;
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < path.size(); pos += text::char_length_at(path, pos)) {
    units += text::char_length_at(path, pos) == text::kCodePointEscapeLength ? 2 : 1;
  }
  return units <= kMaxPathUnits;
}

void map_drive(char letter, const std::string& folder) {
  const int index = letter_index(letter);
  if (index < 0) return;
  std::lock_guard<std::mutex> guard(drive_map().lock);
  drive_map().folders[index] = folder;
  drive_map().file_systems[index].clear();
}

void unmap_drive(char letter) { map_drive(letter, std::string()); }

void set_drive_file_system(char letter, const std::string& file_system) {
  const int index = letter_index(letter);
  if (index < 0) return;
  std::lock_guard<std::mutex> guard(drive_map().lock);
  drive_map().file_systems[index] = file_system;
}

std::string drive_file_system(char letter) {
  const int index = letter_index(letter);
  if (index < 0) return std::string();
  std::lock_guard<std::mutex> guard(drive_map().lock);
  return drive_map().file_systems[index];
}

std::string mapped_drive_folder(char letter) {
  const int index = letter_index(letter);
  if (index < 0) return std::string();
  std::lock_guard<std::mutex> guard(drive_map().lock);
  return drive_map().folders[index];
}

bool to_native_path(const std::string& path, std::string& native, ErrorCode& error) {
  native.clear();
  if (path.empty()) {
    error = kErrorPathNotFound;
    return false;
  }
  if (!path_fits_limit(path)) {
    error = kErrorFilenameTooLong;
    return false;
  }
  std::size_t start = 0;
  if (path.size() >= 2 && path[1] == ':') {
    native = mapped_drive_folder(path[0]);
    if (native.empty()) {
      error = kErrorPathNotFound;
      return false;
    }
    start = 2;
  } else if (path[0] == '\\') {
    // A path from the root of the current drive or a network name: no such thing here.
    error = kErrorPathNotFound;
    return false;
  }
  std::vector<std::size_t> ends = text::backslash_positions(path);
  ends.push_back(path.size());
  for (std::size_t end : ends) {
    if (end < start) continue;
    if (end > start) {
      const std::string part = path.substr(start, end - start);
      std::string component;
      if ((!valid_component(part) && !(start == 0 && path[0] == '/')) ||
          !cp932_to_utf8(part, component)) {
        error = kErrorInvalidName;
        native.clear();
        return false;
      }
      if (!native.empty() && native.back() != '/') native += '/';
      native += component;
    }
    start = end + 1;
  }
  if (native.empty()) native = ".";
  error = kErrorSuccess;
  return true;
}

}  // namespace bk::platform
