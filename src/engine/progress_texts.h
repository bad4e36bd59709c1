// The fixed texts of the progress window and its progress line.
#pragma once

namespace bk::engine {

// Window class shared by the main, list and progress windows: one full-width space.
inline constexpr const char* kProgressWindowClass = "　";

// Caption of the abort button.
inline constexpr const char* kAbortButtonText = " 中断 ";

// Progress line from the label, the processed count and the total.
inline constexpr const char* kProgressLineFormat = "経過(%s %d / %d";

// The same line as the repaint after an activation draws it, with 20 trailing spaces.
inline constexpr const char* kProgressLineRepaintFormat = "経過(%s %d / %d                    ";

// Face of the window font.
inline constexpr const char* kProgressFontFace = "MS Gothic";

// Inserted where a long path line is shortened.
inline constexpr const char* kPathLineEllipsis = "...";

}  // namespace bk::engine
