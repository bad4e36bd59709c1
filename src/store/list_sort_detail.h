// What the sorts and the duplicate removal share (not for other users).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "store/list_line.h"
#include "store/list_text.h"

namespace bk::store::detail {

// A line the list operations read keys and status from: well-formed, with status '0', '1'
// or '2' and a folder field that starts with a drive letter and a colon followed by a
// backslash (or, for a drive's root, by the TAB). Every other line is damaged: it is no
// key, is never marked or removed, and stays as it is.
bool is_key_line(const ListLine& line);

// Texts of this many lines or more are worked on by a few threads at once.
inline constexpr std::size_t kParallelLines = 1 << 16;
inline constexpr unsigned kMostThreads = 4;

// How many threads work on a text of `lines` lines.
inline unsigned threads_for(std::size_t lines) {
  if (lines < kParallelLines) return 1;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : (cores < kMostThreads ? cores : kMostThreads);
}

// Runs work(0) .. work(parts - 1), on helper threads where they can be started; the parts
// without a helper are done on this thread.
template <typename Work>
void on_threads(unsigned parts, const Work& work) {
  std::vector<std::thread> helpers;
  unsigned started = 1;
  try {
    for (; started < parts; ++started) helpers.emplace_back(work, started);
  } catch (const std::system_error&) {
    // Fewer helpers: this thread takes what they leave.
  }
  work(0);
  for (unsigned part = started; part < parts; ++part) work(part);
  for (std::thread& helper : helpers) helper.join();
}

// Gives a last line without LF its LF and sorts the lines of `bytes` in place.
void sort_list_bytes(std::string& bytes);

// Sets the folder count of a sorted list text.
void count_folder_groups(ListText& list);

// Moves the lines a walk keeps to the front of the text it walks, in order. Lines are
// kept or passed over in text order; a kept line only moves towards the start, never over
// a line not yet walked.
class LineCompactor {
 public:
  explicit LineCompactor(std::string& text) : text_(text) {}

  // Keeps `line` (a view into the text); returns where it starts now.
  std::size_t keep(const ListLine& line) {
    const std::size_t at = written_;
    if (line.offset != at) std::memmove(&text_[at], line.bytes.data(), line.bytes.size());
    written_ += line.bytes.size();
    return at;
  }

  // Where the next kept line will start.
  std::size_t written() const { return written_; }

  // Cuts the text after the kept lines.
  void finish() { text_.resize(written_); }

 private:
  std::string& text_;
  std::size_t written_ = 0;
};

}  // namespace bk::store::detail
