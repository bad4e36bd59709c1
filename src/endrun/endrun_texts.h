// The fixed texts and formats of the power-off runner.
#pragma once

namespace bk::endrun {

// Under the countdown number: a left click stops the shutdown (44 bytes).
inline constexpr char kCountdownMessage[] = "マウスの左ボタンでシャットダウンを中止します";

// Faces of the countdown's number font and of its message font (the progress window's).
inline constexpr char kNumberFontFace[] = "MS ゴシック";
inline constexpr char kMessageFontFace[] = "MS Gothic";

// The countdown number.
inline constexpr char kCountdownNumberFormat[] = "%d";

// Asked at start when the error report of an earlier run is still there; "はい" ends the
// program at once.
inline constexpr char kPreviousErrorQuestion[] =
    "前回のバックアップでエラーが発生しました\nエラー報告のファイルを確認してください。\n\n"
    "エラー処理が済んだらファイルを削除してください。\n\nこのバックアップ処理を中断しますか？";

// Shown in the plain mode when an earlier error report exists and cannot be kept (the report
// or its copy, and the system's text): the program then ends without backup and shutdown,
// so that the only report of those errors is not replaced.
inline constexpr char kEarlierReportNotKeptFormat[] =
    "前回のエラー報告を控えることができません。\n「%s」\n%s\n\n"
    "バックアップとシャットダウンを中止します。";

}  // namespace bk::endrun
