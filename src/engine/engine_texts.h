// The fixed texts of the backup engine: progress labels, the progress window title and the
// temporary name a copy is written under before it replaces the previous copy.
#pragma once

#include <string_view>

namespace bk::engine {

// Progress label of each registration type, indexed by type digit minus '1'.
inline constexpr std::string_view kProgressLabels[5] = {
    "ファイル)", "ミラー 配下除外)", "ミラー 配下全て)", "差分 配下除外)", "差分 配下全て)",
};

// Title of the list and progress windows: drive root, destination folder name, volume label
// of the drive.
inline constexpr char kDestinationTitleFormat[] = "バックアップ先 %s%s 【%s】";

// A copy over an existing copy is written under this name (a number) in the same folder
// and replaces the old copy only once it is whole and carries its write time.
inline constexpr char kPendingCopyNameFormat[] = "~$bk%u.tmp";

// The result message after a backup run that wrote error lines.
inline constexpr char kRunErrorsMessage[] =
    "バックアップでエラーが発生しました\n実行ファイルと同じ場所にある「エラー報告.txt」の"
    "ファイルを確認してください。";

}  // namespace bk::engine
