// Filling and reading the home screen's combo boxes: the six destination boxes, the link box
// and the drive box, found among the main window's children by their control ids.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_state.h"

namespace bk::shell {

// Empties `box`, adds the box entry of every destination of `table` (the box sorts them), sets
// the dropped width and selects the entry that begins with `select` without regard to case
// (none when none does; the first entry for an empty `select`).
void fill_destination_box(HWND box, const std::vector<std::string>& table,
                          const ShellState& state, std::string_view select = {});

// Empties the link box, adds every link record, sets the dropped width, selects the first.
void fill_link_box(HWND box, const ShellState& state);

// Refills the registered, destination (the current destination selected), power-off add,
// power-off, source, target and link boxes of `main_window` from the tables.
void refresh_boxes(HWND main_window, const ShellState& state);

// Asks every drive for its volume, keeps the labels and, when `main_window` has a drive box,
// refills it ("E:\USB" entries in letter order) and selects the first entry.
void refresh_drive_box(HWND main_window, ShellState& state);

// The picked entry of a combo box; empty when nothing is selected.
std::string selected_entry(HWND box);

// Every entry of a combo box in the box's order.
std::vector<std::string> box_entries(HWND box);

// The whole text of a control (the folder box).
std::string control_text(HWND control);

}  // namespace bk::shell
