// Fuzz target: the drop registration and its folder scan over a real source tree. Input: ops
// that make folders, files and links to a folder's own parent or itself (names from a small
// alphabet with the bytes Wine and Linux hand through: TAB, LF, 0x01, '\', ':', '?', dots,
// spaces, 表, é), then the zone's type and the dropped items, some spelled with "\.", "\.."
// or a doubled backslash. Every line the drop hands to the merge is well-formed, of the
// zone's type, one the engine runs, a path of plain parts on its drive that is a dropped file
// or lies in (types 2, 4) or below (3, 5) a dropped folder, names a file or folder of the tree
// (never one reached through a link below the dropped item), and registers its file once when no item was dropped
// twice or inside another; a file with a plain name in a dropped folder (or below it, through
// plain folders) is registered.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/destination_paths.h"
#include "fuzz_checks.h"
#include "fuzz_scratch.h"
#include "platform/code_page_posix.h"
#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "registration/drop_registration.h"
#include "registration/registration_services.h"
#include "store/file_names.h"
#include "store/list_line.h"

namespace {

using namespace bk;
using fuzz::check;
namespace fs = std::filesystem;

// Native name pieces; the first ones make plain names.
const char* const kAlphabet[] = {"a", "B", "1", "_", "\xE8\xA1\xA8" /* 表 */, "\xC3\xA9" /* é */,
                                 ".", " ", "\t", "\n", "\x01", "\\", ":", "?"};
constexpr std::size_t kPlainPieces = 5;  // a B 1 _ 表: names of these only are plain
constexpr std::size_t kMaxEntries = 24;

struct Entry {
  std::string native;  // absolute native path
  std::string cp932;   // the path as the programs see it
  bool folder = false;
  bool link = false;
  bool plain = true;   // every name on the way from the source folder is plain
  int parent = -1;
};

std::string root_folder;  // the scratch folder: prog/, p/, q/
int home_fd = -1;         // the folder the fuzzer runs in, gone back to after every input

void set_up_once() {
  if (!root_folder.empty()) return;
  root_folder = fuzz::scratch_folder("drop_scan_fuzz");
  home_fd = open(".", O_RDONLY | O_DIRECTORY);
  check(home_fd >= 0);
  fs::create_directories(root_folder + "/prog");
  fs::create_directories(root_folder + "/q/BK");
  platform::map_drive('P', root_folder + "/p");
  platform::map_drive('Q', root_folder + "/q");
}

// The program folder with its BkList, and an empty drive P:.
void fresh_program_folder() {
  std::error_code ignored;
  fs::remove_all(root_folder + "/p", ignored);
  fs::create_directories(root_folder + "/p");
  fuzz::fresh_program_folder(root_folder);
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return pos_ < size_; }
  std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

bool is_plain_name(const std::vector<std::size_t>& pieces) {
  if (pieces.empty()) return false;
  for (const std::size_t p : pieces) {
    if (p >= kPlainPieces) return false;
  }
  return true;
}

// Builds the tree; entry 0 is the source folder P:\src.
std::vector<Entry> build_tree(Input& in) {
  std::vector<Entry> entries;
  Entry source;
  source.native = root_folder + "/p/src";
  source.cp932 = "P:\\src";
  source.folder = true;
  check(mkdir(source.native.c_str(), 0755) == 0);
  entries.push_back(source);
  std::set<std::string> names_made;
  bool link_made = false;  // one link at most: two loops would make a walk that follows
                           // them grow exponentially, which the duplicate check finds anyway
  const int ops = in.next() % 16;
  for (int op = 0; op < ops && in.more() && entries.size() < kMaxEntries; ++op) {
    const std::uint8_t kind = in.next() % 3;  // 0 folder, 1 file, 2 link
    std::vector<int> folders;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].folder) folders.push_back(static_cast<int>(i));
    }
    const int parent = folders[in.next() % folders.size()];
    std::vector<std::size_t> pieces;
    std::string name;
    const std::size_t length = 1 + in.next() % 6;
    for (std::size_t i = 0; i < length; ++i) {
      pieces.push_back(in.next() % std::size(kAlphabet));
      name += kAlphabet[pieces.back()];
    }
    if (name == "." || name == ".." || name.find('/') != std::string::npos) continue;
    Entry entry;
    entry.parent = parent;
    entry.native = entries[parent].native + "/" + name;
    if (!names_made.insert(entry.native).second) continue;
    entry.cp932 = entries[parent].cp932 + "\\" + platform::utf8_to_cp932(name);
    entry.plain = entries[parent].plain && is_plain_name(pieces);
    if (kind == 0) {
      entry.folder = true;
      if (mkdir(entry.native.c_str(), 0755) != 0) continue;
    } else if (kind == 1) {
      const int fd = open(entry.native.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) continue;
      check(write(fd, "x", in.next() % 2) >= 0);
      close(fd);
    } else {
      if (link_made) continue;
      link_made = true;
      // A link back to the folder it is in, or to that folder's parent: a loop for a walk
      // that follows links.
      const char* target = in.next() % 2 ? "." : "..";
      if (symlink(target, entry.native.c_str()) != 0) continue;
      entry.link = true;
      entry.plain = false;
    }
    entries.push_back(entry);
  }
  return entries;
}

// A dropped path: the entry's, or a spelling of it that names the same item natively.
std::string dropped_spelling(const Entry& entry, const std::vector<Entry>& entries,
                             std::uint8_t how) {
  switch (how % 8) {
    case 5:
      return entry.cp932 + "\\.";
    case 6:
      if (entry.parent >= 0) {
        const std::string& name = entry.cp932.substr(entries[entry.parent].cp932.size() + 1);
        return entry.cp932 + "\\..\\" + name;
      }
      return entry.cp932;
    case 7:
      // The backslash before the last part doubled.
      if (entry.parent >= 0) {
        const std::string& parent = entries[entry.parent].cp932;
        return parent + "\\\\" + entry.cp932.substr(parent.size() + 1);
      }
      return "P:\\\\src";
    default:
      return entry.cp932;
  }
}

// True when `path` is `folder` followed by more parts (real backslashes only).
bool below(std::string_view path, std::string_view folder) {
  const std::vector<std::string_view> outer = fuzz::parts_of(folder);
  const std::vector<std::string_view> inner = fuzz::parts_of(path);
  return inner.size() > outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  set_up_once();
  fresh_program_folder();
  Input in(data, size);
  const std::vector<Entry> entries = build_tree(in);
  const char zone = static_cast<char>('1' + in.next() % 5);
  const bool folder_zone = zone != '1';
  const bool recursive = zone == '3' || zone == '5';

  std::vector<std::string> paths;
  std::vector<const Entry*> dropped;  // the items dropped as they are spelled
  const int count = 1 + in.next() % 3;
  for (int i = 0; i < count; ++i) {
    const Entry& entry = entries[in.next() % entries.size()];
    const std::uint8_t how = in.next();
    paths.push_back(dropped_spelling(entry, entries, how));
    if (paths.back() == entry.cp932) dropped.push_back(&entry);
  }

  registration::RegistrationWork state;
  state.current.drive = 'Q';
  state.current.folder = "BK";
  state.continue_flag = 1;
  registration::RegistrationServices services;  // no dialog, pump or display
  const registration::DropOutcome outcome = registration::register_drop(state, zone, paths, services);

  std::string lines;
  platform::ErrorCode error = 0;
  if (outcome == registration::DropOutcome::kMergePending) {
    check(platform::read_file(store::kDropLinesFile, lines, error));
  }
  check(fchdir(home_fd) == 0);

  // Items dropped twice, or one inside another, give a line twice (the merge removes the
  // second); otherwise each file has one line.
  bool overlapping = false;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    for (std::size_t j = 0; j < paths.size(); ++j) {
      overlapping = overlapping || (i != j && (paths[i] == paths[j] || below(paths[i], paths[j])));
    }
  }

  // What every line holds.
  std::set<std::string> registered;
  std::size_t pos = 0;
  store::ListLine line;
  while (store::next_list_line(lines, pos, line)) {
    check(line.well_formed && line.status() == store::kStatusRegistered && line.type() == zone);
    check(engine::folder_field_is_safe(line.folder()) && engine::name_is_safe(line.name()));
    const std::string path = line.full_path();
    check(fuzz::drive_path(path));
    bool inside = false;
    for (const std::string& dropped_path : paths) {
      if (!folder_zone) {
        inside = inside || path == dropped_path;
      } else if (line.is_folder_only()) {
        inside = inside || path == dropped_path || (recursive && below(path, dropped_path));
      } else {
        inside = inside || (recursive ? below(path, dropped_path)
                                      : std::string(line.folder()) == dropped_path);
      }
    }
    check(inside);
    check(registered.insert(path).second || overlapping);
    // Through no link: a file line names a file of the tree, a folder-only line a folder
    // or a link of it. (A link dropped itself is the user's pick: the scan may enter it.)
    bool in_tree = false;
    for (const Entry* item : dropped) {
      in_tree = in_tree || (item->link && (path == item->cp932 || below(path, item->cp932)));
    }
    for (const Entry& entry : entries) {
      const bool kind_fits = line.is_folder_only() ? entry.folder || entry.link : !entry.folder && !entry.link;
      in_tree = in_tree || (kind_fits && entry.cp932 == path);
    }
    check(in_tree);
  }

  // What must be there: the plain files of each dropped folder (and of its plain
  // subfolders for types 3 and 5), or each dropped plain file.
  for (const Entry* item : dropped) {
    if (item->folder != folder_zone) continue;
    if (!folder_zone) {
      if (item->plain) check(registered.count(item->cp932) == 1);
      continue;
    }
    for (const Entry& entry : entries) {
      if (entry.folder || !entry.plain || entry.parent < 0) continue;
      const Entry* up = &entries[static_cast<std::size_t>(entry.parent)];
      bool reached = up == item;
      while (recursive && !reached && up->parent >= 0) {
        up = &entries[static_cast<std::size_t>(up->parent)];
        reached = up == item;
      }
      if (reached && entry.plain) check(registered.count(entry.cp932) == 1);
    }
  }
  return 0;
}
