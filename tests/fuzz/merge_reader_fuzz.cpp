// Fuzz target: the merge's reading of BkList\BkList.tmp against the destination's lists, with
// real files. Input: a byte choosing the drop's type, then up to six texts split at 0xFF (no
// code page 932 byte): the type's list, BkList.tmp, and the lists of the other types in digit
// order. The saved list holds only lines of the list and of BkList.tmp (a CR of a CR LF line
// end cut, no line marked '0'); no registration of the list is lost; a new file line already
// registered under another type is not registered, every other new file line is; no two file
// lines share a within-type key; keys compare as the file system compares names.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_scratch.h"
#include "platform/drive_map_posix.h"
#include "platform/files.h"
#include "platform/name_compare.h"
#include "registration/registration_merge.h"
#include "store/file_names.h"
#include "store/list_files.h"
#include "store/list_line.h"
#include "store/list_sort.h"

namespace {

using namespace bk;
using fuzz::check;
namespace fs = std::filesystem;

std::string root_folder;
int home_fd = -1;

void set_up_once() {
  if (!root_folder.empty()) return;
  root_folder = fuzz::scratch_folder("merge_reader_fuzz");
  home_fd = open(".", O_RDONLY | O_DIRECTORY);
  check(home_fd >= 0);
  fs::create_directories(root_folder + "/q/BK");
  platform::map_drive('Q', root_folder + "/q");
}


// A text's lines, each with its LF, the CR of a CR LF line end cut.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string line(text.substr(pos, end - pos));
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line + "\n");
    pos = end + 1;
  }
  return lines;
}

struct Line {
  std::string bytes;
  store::ListLine parsed;  // over `bytes`
};

std::vector<Line> parse_all(const std::vector<std::string>& texts) {
  std::vector<Line> out;
  out.reserve(texts.size());
  for (const std::string& t : texts) {
    out.push_back({t, {}});
    out.back().parsed = store::parse_list_line(out.back().bytes);
  }
  return out;
}

// A line the duplicate rules take by its keys: well-formed, of a known status, on a drive ("C:"
// or "C:\...").
bool is_key_line(const store::ListLine& line) {
  if (!line.well_formed || line.status() < '0' || line.status() > '2') return false;
  const std::string_view folder = line.folder();
  return fuzz::is_drive(folder.substr(0, 2)) && (folder.size() == 2 || folder[2] == '\\');
}

bool is_file_line(const store::ListLine& line) {
  return is_key_line(line) && !line.is_folder_only() && line.status() != store::kStatusRemoved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  set_up_once();
  fuzz::fresh_program_folder(root_folder);
  const char type = static_cast<char>('1' + data[0] % 5);
  std::vector<std::string> texts;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (texts.size() < 6) {
    const std::size_t cut = rest.find('\xFF');
    texts.emplace_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  texts.resize(6);
  const std::string& old_list = texts[0];
  const std::string& new_text = texts[1];

  platform::ErrorCode error = 0;
  std::vector<std::string> other_texts;
  for (char t = '1', i = 2; t <= '5'; ++t) {
    if (t == type) continue;
    const std::string& text = texts[static_cast<std::size_t>(i++)];
    other_texts.push_back(text);
    if (!text.empty()) check(platform::write_file(store::list_file_name('Q', "BK", t), text, error));
  }
  const std::string list_file = store::list_file_name('Q', "BK", type);
  if (!old_list.empty()) check(platform::write_file(list_file, old_list, error));
  check(platform::write_file(store::kDropLinesFile, new_text, error));

  // The state a drop leaves: the type's list loaded and shown, its line count raised by the
  // new lines, the merge pending.
  registration::RegistrationWork state;
  state.current.drive = 'Q';
  state.current.folder = "BK";
  state.current_type = type;
  state.continue_flag = 1;
  check(store::load_list(list_file, state.list, error));
  store::folder_sort(state.list);
  const std::vector<Line> fresh = parse_all(lines_of(new_text));
  int new_lines = 0;
  for (const Line& line : fresh) {
    if (!line.parsed.well_formed) continue;
    ++new_lines;
    if (!line.parsed.is_folder_only()) ++state.merge_new_files;
  }
  state.list.line_count += new_lines;
  state.registration = registration::RegistrationState::kMerge;

  const registration::MergeResult result =
      registration::merge_registration(state, registration::RegistrationServices{});
  std::string saved;
  if (platform::path_exists(list_file)) check(platform::read_file(list_file, saved, error));
  check(fchdir(home_fd) == 0);
  check(result.lists_read);
  check(result.saved);
  check(state.registration == registration::RegistrationState::kIdle);

  const std::vector<Line> before = parse_all(lines_of(old_list));
  std::vector<Line> others;
  for (const std::string& text : other_texts) {
    for (Line& line : parse_all(lines_of(text))) others.push_back(std::move(line));
  }
  check(saved.find("\r\n") == std::string::npos);
  const std::vector<Line> after = parse_all(lines_of(saved));

  // Only lines of the list and of BkList.tmp, none marked; no within-type key twice.
  std::vector<std::string> pool;
  for (const Line& line : before) pool.push_back(line.bytes);
  for (const Line& line : fresh) pool.push_back(line.bytes);
  std::sort(pool.begin(), pool.end());
  for (std::size_t i = 0; i < after.size(); ++i) {
    const Line& line = after[i];
    const auto at = std::lower_bound(pool.begin(), pool.end(), line.bytes);
    check(at != pool.end() && *at == line.bytes);
    pool.erase(at);
    if (!is_key_line(line.parsed)) continue;
    check(line.parsed.status() != store::kStatusRemoved);
    if (!is_file_line(line.parsed)) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (is_file_line(after[j].parsed)) {
        check(!platform::paths_equal(after[j].parsed.within_type_key(),
                                     line.parsed.within_type_key()));
      }
    }
  }

  const auto registered = [&](const store::ListLine& wanted) {
    for (const Line& line : after) {
      if (is_file_line(line.parsed) &&
          platform::paths_equal(line.parsed.within_type_key(), wanted.within_type_key())) {
        return true;
      }
    }
    return false;
  };
  const auto in_other_type = [&](const store::ListLine& wanted) {
    for (const Line& line : others) {
      if (is_key_line(line.parsed) &&
          platform::paths_equal(line.parsed.cross_type_key(), wanted.cross_type_key())) {
        return true;
      }
    }
    return false;
  };
  // Every registration of the list stays (as itself or as a line of the same key).
  for (const Line& line : before) {
    if (is_file_line(line.parsed)) check(registered(line.parsed));
  }
  // A new file line is registered unless another type has it; then it is not, unless the
  // list itself already held it.
  for (const Line& line : fresh) {
    if (!is_file_line(line.parsed)) continue;
    if (!in_other_type(line.parsed)) {
      check(registered(line.parsed));
      continue;
    }
    bool held_before = false;
    for (const Line& old : before) {
      held_before = held_before || (is_file_line(old.parsed) &&
                                    platform::paths_equal(old.parsed.within_type_key(),
                                                          line.parsed.within_type_key()));
    }
    if (!held_before) {
      for (const Line& kept : after) {
        check(!(is_file_line(kept.parsed) &&
                platform::paths_equal(kept.parsed.cross_type_key(), line.parsed.cross_type_key())));
      }
    }
  }
  return 0;
}
