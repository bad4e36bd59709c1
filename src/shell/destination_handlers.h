// The home screen's handlers of the drive box, registered box, destination box, power-off add
// box, power-off box and .eml box: they change the tables of the shell state in memory (the
// table file is written when the home screen ends) and ask or tell the user through `ask`.
//
// Each takes the picked box entry as the box shows it and returns true when a table or the
// current destination changed, so the caller refreshes the boxes.
#pragma once

#include <string_view>

#include "dialog/ask.h"
#include "shell/shell_state.h"

namespace bk::shell {

// Drive box: registers the destination `drive_entry` (root and label, "E:\USB") + the folder
// box text `folder`. `program_folder` is the current directory the list files are named from.
bool register_destination(ShellState& state, const dialog::Ask& ask,
                          std::string_view drive_entry, std::string_view folder,
                          std::string_view program_folder);

// Registered box: deletes a destination that no power-off entry and no link uses, after a
// question, with its list files (unless another destination still names the same files).
bool delete_destination(ShellState& state, const dialog::Ask& ask, std::string_view entry);

// Destination box: makes the entry the current destination unless it is a link target.
bool choose_destination(ShellState& state, const dialog::Ask& ask, std::string_view entry);

// Power-off add box: appends the entry's destination to the power-off list.
bool add_power_off(ShellState& state, const dialog::Ask& ask, std::string_view entry);

// Power-off box: removes the entry's destination from the power-off list after a question.
bool delete_power_off(ShellState& state, const dialog::Ask& ask, std::string_view entry);

// .eml box: the option becomes the picked index (0 "はい", 1 "いいえ"); other indexes change
// nothing.
void choose_eml_option(ShellState& state, int index);

// The current destination's text ("E:\鏡"), empty when there is none.
std::string current_destination_text(const ShellState& state);

// Leaves no current destination when it is `destination` (which is being deleted).
void forget_if_current(ShellState& state, std::string_view destination);

// Deletes the five list files of `destination` unless a destination still in the table names
// the same files (Windows file names ignore ASCII case: E:\bk and E:\BK share them), or the
// text cannot name files at all (store/destination_check.h).
void delete_lists_no_one_else_uses(const ShellState& state, std::string_view destination);

}  // namespace bk::shell
