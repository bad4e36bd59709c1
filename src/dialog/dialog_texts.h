// The fixed names and captions of the message dialog.
#pragma once

namespace bk::dialog {

inline constexpr char kWindowClass[] = "CmsgDialog";
inline constexpr char kFontFace[] = "MS ゴシック";
inline constexpr char kCloseMark[] = "×";

inline constexpr char kOkCaption[] = "了解";
inline constexpr char kYesCaption[] = "はい";
inline constexpr char kNoCaption[] = "いいえ";
inline constexpr char kLinkCaption[] = "連動化";
inline constexpr char kRenameCaption[] = "名前変更";

}  // namespace bk::dialog
