// Box entries of the home screen: a destination text with its drive's volume label in
// 【】 and, for a link target, the link mark "連動先"; and the way back from an entry to its
// destination text.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bk::shell {

// Volume labels by drive letter - 'A' (ShellState::volume_labels).
using VolumeLabels = std::array<std::string, 26>;

// Longest box entry kept; longer ones (never made from real labels) are cut, as shown texts.
inline constexpr std::size_t kMaxBoxEntryBytes = 779;

// The label of the drive of destination text `destination` (empty for no such letter).
const std::string& label_of(const VolumeLabels& labels, std::string_view destination);

// Stores `label` for the drive letter of `destination`.
void set_label(VolumeLabels& labels, std::string_view destination, std::string_view label);

// True when `destination` is the target of one of the link records.
bool is_link_target(const std::vector<std::string>& links, std::string_view destination);

// True when `destination` is the source of one of the link records.
bool is_link_source(const std::vector<std::string>& links, std::string_view destination);

// True when the entry ends with the link mark.
bool has_link_mark(std::string_view entry);

// "E:\鏡【USB】", or "E:\鏡【USB】連動先" for a link target.
std::string box_entry(std::string_view destination, const VolumeLabels& labels,
                      const std::vector<std::string>& links);

// The destination text of a box entry: the entry with "【label】" (and the link mark) cut off
// its end, label being the one now stored for the entry's drive. When the labels changed
// since the box was filled (a drive list refresh), the entry is matched against `candidates`,
// the table the box was filled from: the one candidate it is "candidate【…】" of. Empty when
// no destination can be recovered.
std::string destination_of_entry(std::string_view entry, const VolumeLabels& labels,
                                 const std::vector<std::string>& candidates);

// What a destination box shows: one entry per table entry (in table order; the box sorts
// them) and the width of its dropped list.
struct BoxContent {
  std::vector<std::string> entries;
  int dropped_width = 0;  // (longest entry in bytes + 2) × u
};

BoxContent destination_box(const std::vector<std::string>& table, const VolumeLabels& labels,
                           const std::vector<std::string>& links, int font_unit);

// The link box: the link records unchanged.
BoxContent link_box(const std::vector<std::string>& links, int font_unit);

// Index of the entry to select among `entries` in the box's order: the first that begins with
// `wanted` without regard to ASCII case; -1 when none does or the box is empty.
int entry_to_select(const std::vector<std::string>& entries, std::string_view wanted);

// What the destination box selects for the current destination `current`: its entry, so the
// prefix carries the opening bracket ("E:\鏡【"), and E:\鏡2 never stands in for E:\鏡. Empty
// (the first entry) when there is no current destination.
std::string current_entry_prefix(std::string_view current);

}  // namespace bk::shell
