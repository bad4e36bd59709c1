// Sorting the lines of a text by their bytes without comparing whole lines: a most-
// significant-byte radix sort over line offsets (not for other users than the list sorts).
//
// Lines are ordered as unsigned byte strings, LF included; every line must end with LF.
// An LF can only be a line's last byte, so lines that agree up to an LF are equal, and
// the sort never reads past a line's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bk::store::detail {

// True when every line of `text` (each ending with LF) is not below the one before it.
bool lines_are_sorted(const std::string& text);

// The line starts of `text` (each line ending with LF) in ascending order of the lines.
// Offsets are 32-bit; texts of 4 GiB and more are not handled here.
std::vector<std::uint32_t> sorted_line_starts(const std::string& text);

// Sorts the lines of `text` (each ending with LF) into a new text. Leaves a sorted text
// alone without copying it.
void sort_text_lines(std::string& text);

}  // namespace bk::store::detail
