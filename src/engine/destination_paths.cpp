// Building source and destination paths from list fields, and refusing unsafe fields.
#include "engine/destination_paths.h"

#include "text/name_escape.h"
#include "text/sjis.h"

namespace bk::engine {

namespace {

constexpr char kFolderOnlyName[] = "\b\b\b";

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One path component: not empty, no slash, colon (a drive, or a stream of another file) or
// control byte, not made only of dots and spaces (the system drops trailing dots and spaces,
// so ".." and ". ." name the parent), and not ending in a lone lead byte, which would take
// the backslash after it as its trail byte ("BK" 0x95 followed by "\\gone" names the
// sibling "BK表gone").
bool component_is_safe(std::string_view component) {
  if (component.empty()) return false;
  bool only_dots_and_spaces = true;
  std::size_t length = 1;
  for (std::size_t i = 0; i < component.size(); i += length) {
    const unsigned char c = static_cast<unsigned char>(component[i]);
    // Most names are plain ASCII: such a byte is a character of its own unless it opens
    // an escape.
    length = c < 0x80 && c != text::kEscapeMark ? 1 : text::char_length_at(component, i);
    if (length == 1) {
      if (c < 0x20 || c == '/' || c == '\\' || c == ':' || (c >= 0x80 && text::is_lead_byte(c))) {
        return false;
      }
      if (c != '.' && c != ' ') only_dots_and_spaces = false;
    } else {
      only_dots_and_spaces = false;
    }
  }
  return !only_dots_and_spaces;
}

}  // namespace

std::string Destination::root() const { return std::string(1, drive) + ":\\"; }

std::string Destination::base() const { return root() + folder; }

Destination destination_from_entry(std::string_view entry) {
  Destination destination;
  if (entry.size() < 4) return destination;
  destination.drive = entry[0];
  destination.folder = std::string(entry.substr(3));
  return destination;
}

std::string destination_entry(const Destination& destination) { return destination.base(); }

bool folder_field_is_safe(std::string_view folder_field) {
  if (folder_field.size() < 2 || !is_drive_letter(folder_field[0]) || folder_field[1] != ':') {
    return false;
  }
  const std::string_view rest = folder_field.substr(2);
  if (rest.empty()) return true;
  if (rest[0] != '\\') return false;
  // One walk over the characters: each real backslash ends the component before it, and
  // the search for the next one goes on from there.
  std::size_t start = 1;
  for (std::size_t i = 1; i < rest.size();) {
    const std::size_t length = text::char_length_at(rest, i);
    if (length == 1 && rest[i] == '\\') {
      if (!component_is_safe(rest.substr(start, i - start))) return false;
      start = i + 1;
    }
    i += length;
  }
  return component_is_safe(rest.substr(start));
}

bool FolderFieldCheck::safe(std::string_view folder_field) {
  if (any_ && folder_field == last_safe_) return true;
  if (!folder_field_is_safe(folder_field)) return false;
  last_safe_.assign(folder_field);
  any_ = true;
  return true;
}

bool destination_folder_is_safe(const Destination& destination) {
  return folder_field_is_safe("A:\\" + destination.folder);
}

bool name_is_safe(std::string_view name) {
  return name == kFolderOnlyName || component_is_safe(name);
}

std::string source_folder(std::string_view folder_field) {
  std::string folder(folder_field);
  folder += '\\';
  return folder;
}

std::string source_path(std::string_view folder_field, std::string_view name) {
  std::string path(folder_field);
  path += '\\';
  path.append(name);
  return path;
}

std::string source_root(std::string_view folder_field) {
  return std::string(folder_field.substr(0, 2)) + "\\";
}

std::string destination_folder(const Destination& destination, std::string_view folder_field) {
  std::string folder = destination.base();
  folder.append(folder_field.substr(2));
  folder += '\\';
  return folder;
}

std::string destination_path(const Destination& destination, std::string_view folder_field,
                             std::string_view name) {
  std::string path = destination_folder(destination, folder_field);
  path.append(name);
  return path;
}

bool is_root_folder_field(std::string_view folder_field) { return folder_field.size() == 2; }

}  // namespace bk::engine
