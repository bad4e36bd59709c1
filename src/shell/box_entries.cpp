// Building box entries and recovering their destination texts.
#include "shell/box_entries.h"

#include <algorithm>

#include "shell/destination_texts.h"
#include "shell/shell_message.h"
#include "store/destination_table.h"
#include "text/sjis.h"

namespace bk::shell {

namespace {

// Builds the text a box shows for a destination and recovers the destination from a picked entry.
// box_entry writes destination, bracketed label and link mark in that order, and
// destination_of_entry strips them from the end, so both depend on the same bracket and mark
// texts. Labels come from the caller's table by drive letter; they can change between building and
// recovering, which is why recovery also takes the table the box was filled from. The two box
// builders add the width of the dropped list, measured on the entries as shown.
constexpr std::size_t kLinkMarkBytes = sizeof kLinkMark - 1;
constexpr std::size_t kOpenBytes = sizeof kLabelOpen - 1;
constexpr std::size_t kCloseBytes = sizeof kLabelClose - 1;

// Upper and lower case share one slot: "E:\bk" and "e:\bk" both give 4. The -1 must be tested
// before it is used as an index.
int letter_index(std::string_view destination) {
  if (destination.empty()) return -1;
  const char letter = destination.front();
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  return -1;
}

bool ends_with(std::string_view text, std::string_view tail) {
  // The size test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the tail.
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Whether a link record names `destination` on the given side.
bool link_side_is(const std::vector<std::string>& links, std::string_view destination,
                  bool target_side) {
  for (const std::string& record : links) {
    std::string source, target;
    // A record that does not split into two sides is passed over and the search goes on with the
    // next one.
    if (!store::split_link_record(record, source, target)) continue;
    if ((target_side ? target : source) == destination) return true;
  }
  return false;
}

int dropped_width(std::size_t longest, int font_unit) {
  // Bytes are counted, not characters. A longest entry of 12 bytes with unit 10 gives (12 + 2) *
  // 10 = 140; an empty box gives 20.
  return static_cast<int>(longest + 2) * font_unit;
}

}  // namespace

const std::string& label_of(const VolumeLabels& labels, std::string_view destination) {
  // Static so that the returned reference stays valid when there is no drive letter. Otherwise the
  // reference points into `labels` and shows later changes of that slot.
  static const std::string kNoLabel;
  const int index = letter_index(destination);
  return index < 0 ? kNoLabel : labels[index];
}

void set_label(VolumeLabels& labels, std::string_view destination, std::string_view label) {
  const int index = letter_index(destination);
  if (index >= 0) labels[index] = std::string(label);
}

bool is_link_target(const std::vector<std::string>& links, std::string_view destination) {
  return link_side_is(links, destination, true);
}

bool is_link_source(const std::vector<std::string>& links, std::string_view destination) {
  return link_side_is(links, destination, false);
}

bool has_link_mark(std::string_view entry) { return ends_with(entry, kLinkMark); }

std::string box_entry(std::string_view destination, const VolumeLabels& labels,
                      const std::vector<std::string>& links) {
  std::string entry = message_text(kBoxEntryFormat, {destination, label_of(labels, destination)});
  if (is_link_target(links, destination)) entry += kLinkMark;
  return cut_for_display(entry, kMaxBoxEntryBytes);
}

std::string destination_of_entry(std::string_view entry, const VolumeLabels& labels,
                                 const std::vector<std::string>& candidates) {
  std::string_view body = entry;
  if (has_link_mark(body)) body.remove_suffix(kLinkMarkBytes);
  if (!ends_with(body, kLabelClose)) return {};
  const std::string* matched = nullptr;
  int matches = 0;
  for (const std::string& candidate : candidates) {
    // Without this length test the subtraction that sizes the label below could wrap. An empty
    // label passes, as the brackets alone are enough.
    if (body.size() < candidate.size() + kOpenBytes + kCloseBytes) continue;
    if (body.substr(0, candidate.size()) != candidate) continue;
    if (body.substr(candidate.size(), kOpenBytes) != kLabelOpen) continue;
    const std::string_view label = body.substr(
        candidate.size() + kOpenBytes, body.size() - candidate.size() - kOpenBytes - kCloseBytes);
    // The entry as it was made with the labels of now: this is the one.
    if (label == label_of(labels, candidate)) return candidate;
    matched = &candidate;
    ++matches;
  }
  // A label changed from OLD to USB still lets "E:\bk【OLD】" lead to E:\bk if no other candidate
  // fits. "E:\a【b【c】" fits both E:\a and E:\a【b; when neither stored label matches, there are two
  // matches and the result is empty rather than a guess.
  return matches == 1 ? *matched : std::string();
}

BoxContent destination_box(const std::vector<std::string>& table, const VolumeLabels& labels,
                           const std::vector<std::string>& links, int font_unit) {
  BoxContent box;
  std::size_t longest = 0;
  for (const std::string& destination : table) {
    // An empty string ends the table, so entries behind it are not shown.
    if (destination.empty()) break;
    box.entries.push_back(box_entry(destination, labels, links));
    longest = std::max(longest, box.entries.back().size());
  }
  box.dropped_width = dropped_width(longest, font_unit);
  return box;
}

BoxContent link_box(const std::vector<std::string>& links, int font_unit) {
  BoxContent box;
  std::size_t longest = 0;
  for (const std::string& record : links) {
    if (record.empty()) break;
    box.entries.push_back(cut_for_display(record, kMaxBoxEntryBytes));
    longest = std::max(longest, box.entries.back().size());
  }
  box.dropped_width = dropped_width(longest, font_unit);
  return box;
}

int entry_to_select(const std::vector<std::string>& entries, std::string_view wanted) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (text::starts_with_ignoring_case(entries[i], wanted)) return static_cast<int>(i);
  }
  return -1;
}

std::string current_entry_prefix(std::string_view current) {
  // Without this return an empty text would become a lone opening bracket, which is no prefix of
  // an entry that starts with a drive root.
  if (current.empty()) return {};
  return std::string(current) + kLabelOpen;
}

}  // namespace bk::shell
