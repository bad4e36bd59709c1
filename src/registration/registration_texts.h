// The fixed texts of registration on the list screen: the messages of a drop, of the merge
// and of a deletion, the status-line texts and the duplicate report's formats.
#pragma once

#include <cstddef>

namespace bk::registration {

// Status line: the label that stops a running registration, and the blank that clears it.
inline constexpr char kAbortLabel[] = " 登録中断 ";
inline constexpr char kStatusBlank[] = "                                ";  // 32 spaces
// Folder scan: subfolders found so far; file lines registered so far.
inline constexpr char kSubfolderCountFormat[] = "%d";
inline constexpr char kScanProgressFormat[] = "登録中... %d";
// Merge: file lines checked against the other types, file lines of the drop.
inline constexpr char kMergeProgressFormat[] = "重複検査　%d / %d";

// The destination drive does not answer the free-space query at the start of a drop.
inline constexpr char kDriveNotRecognisedFormat[] = "%s %s %s";
inline constexpr char kDriveNotRecognisedHead[] = "バックアップ先ドライブ";
inline constexpr char kDriveNotRecognisedTail[] =
    "が認識できません（USBメモリーが接触不良、　外付けHDDの電源が入っていない等々）\n";

// A drive root was dropped: the root.
inline constexpr char kWholeDriveFormat[] =
    "%s\nドライブを丸ごとバックアップするには\nドライブ内のファイル又はフォルダーを全て選択"
    "してから登録してください。";

// An item of the wrong kind for the zone: the path, then one of the two texts.
inline constexpr char kMixedInFormat[] = "%s\n\n%s";
inline constexpr char kFolderOnFileType[] =
    "登録タイプがファイルですがフォルダーが混入しています\nこれは登録しません";
inline constexpr char kFileOnFolderType[] =
    "登録タイプがフォルダーですがファイルが混入しています\nこれは登録しません";

// Error lines were written to the error report during the drop.
inline constexpr char kRegistrationErrorsMessage[] =
    "ファイル登録でエラーが発生しました\n実行ファイルと同じ場所にある「エラー報告.txt」を確認"
    "してください。";

// Merge: files already registered under another type (count, label of the drop's type).
inline constexpr char kCrossTypeDuplicatesFormat[] =
    "ファイルの重複登録が他のタイプで %d 件あります\n実行ファイルと同じ場所にある「重複登録"
    "リスト.txt」を確認してください。\nリスト分は、このタイプ「%s」での登録はしません。";
// Between the two parts of the closing message.
inline constexpr char kClosingMessageSeparator[] = "\n\n";

// Duplicate report: header (date, label of the drop's type), then one line per file (full
// path, label of the type it is registered under).
inline constexpr char kDuplicateReportHeaderFormat[] =
    "発生日付[%04d/%02d/%02d]　登録タイプ[%s]\n";
inline constexpr char kDuplicateLineFormat[] = "%s\t%s\n";

// A list file could not be read at the start of a drop, or written after a merge or a
// deletion: the list file's name, the system's text.
inline constexpr char kListNotReadFormat[] =
    "%s\n%s\n登録リストが読めないため、今回の登録処理はしません。";
inline constexpr char kListNotSavedFormat[] =
    "%s\n%s\n登録リストを保存できませんでした。";

// Deletion.
inline constexpr char kNothingSelectedMessage[] = "選択した項目がありません";
inline constexpr char kPartialFolderFormat[] =
    "フォルダー内の全てのファイルが選択されていない所が %d 箇所あります\nミラーモードと増し分"
    "モードはフォルダー単位の削除になります\n\nここの削除処理はしません\n\nヘルプ(？)の注釈を"
    "見てください";

// A list file exists but could not be read: its name, the system's text. The list shows empty.
inline constexpr char kListNotShownFormat[] =
    "%s\n%s\n登録リストが読めないため、表示できません。";

}  // namespace bk::registration
