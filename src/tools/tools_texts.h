// The fixed texts of the two reset tools.
#pragma once

namespace bk::tools {

// The registration reset tool's one question.
inline constexpr char kInitializeQuestion[] =
    "本当に削除（初期化）しますか？\n\nファイル、フォルダー登録やバックアップ先のフォルダー登録も削除します\n"
    "すでにバックアップ済のファイルやフォルダーは削除しません";

// Names of registration list files end so (compared without regard to ASCII case, as the
// file system does).
inline constexpr char kListFileSuffix[] = ".ini";

}  // namespace bk::tools
