// The message dialog's modes and answers, shared by every program that asks the user.
#pragma once

#include <cstddef>

namespace bk::dialog {

// Size of the message buffer the dialog shows: at most 2047 text bytes and a NUL.
inline constexpr std::size_t kMessageBufferSize = 2048;

// Modes of the dialog.
inline constexpr int kPlainMode = 0;           // one button "了解"
inline constexpr int kQuestionMode = 4;        // "はい", "いいえ"
inline constexpr int kLinkOrRenameMode = 101;  // "連動化", "名前変更"
inline constexpr int kHintMode = 2000;         // no button; ends when the pointer moves

// Answers. The plain mode always answers kPlainAnswer.
inline constexpr int kClosed = 0;           // close mark, system close, or another dialog open
inline constexpr int kFirstButton = 1;      // "はい", "連動化"; in the hint mode the pointer moved
inline constexpr int kSecondButton = 2;     // "いいえ", "名前変更"
inline constexpr int kHiddenSequence = 7;   // the hidden key sequence was typed
inline constexpr int kPlainAnswer = 7777777;

}  // namespace bk::dialog
