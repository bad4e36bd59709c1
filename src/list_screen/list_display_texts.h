// The fixed texts of the list screen: header, size units, status line, zones and the
// messages of the type switch and the search, each defined once.
#pragma once

namespace bk::list_screen {

// Header of the name column: "ファイルリスト" and the label of the shown type.
inline constexpr char kListHeaderFormat[] = "　　　ファイルリスト　%s";
// Stands for the type label while the list is empty.
inline constexpr char kNoTypeLabel[] = "...";
// Header of the size column.
inline constexpr char kSizeColumnHeader[] = "サイズ";

// Name column of a file row: two full-width spaces before the file name.
inline constexpr char kFileRowIndent[] = "　　";

// Size texts: below 1024 bytes a whole number, above it two decimals and the unit, then the
// padding (none in a row; the status line's total ends in spaces, so that a shorter text
// covers a longer one).
inline constexpr char kWholeSizeFormat[] = "%d %s%s";
inline constexpr char kScaledSizeFormat[] = "%.2f %s%s";
inline constexpr char kRowByteUnit[] = "bytes";
inline constexpr char kTotalByteUnit[] = "B";
inline constexpr const char* kScaledUnits[] = {"KB", "MB", "GB", "TB"};

// Status line.
inline constexpr char kFileCountLabel[] = "ファイル数";
inline constexpr char kFileCountFormat[] = "%d / %d";
inline constexpr char kSizeTotalLabel[] = "総サイズ";
inline constexpr char kStatusPadding[] = "             ";  // 13 spaces
inline constexpr char kFreeSpaceFormat[] = "%sの空き領域 %s%s";

// The zones along the bottom of the list screen, drawn with their spaces.
inline constexpr const char* kTypeZoneTexts[] = {
    " ファイル ", " ミラー(除外) ", " ミラー(全て) ", " 差分(除外) ", " 差分(全て) ",
};
inline constexpr char kDeleteZoneText[] = " 削除 ";

// Hint when a type zone is clicked whose type has no list.
inline constexpr char kNoRegistrationsOfType[] = "このタイプの登録はありません";
// The search box was empty.
inline constexpr char kSearchBoxEmpty[] = "検索窓に入力してください";
// No further row matched; the next search starts at the top.
inline constexpr char kSearchReachedEnd[] = "最後まで検索しました";

// The search button's caption.
inline constexpr char kSearchButton[] = "検索（次行から又はクリックの次行から)";

// Help mark drawn in red beside the parts that have a help text (here and on the home screen).
inline constexpr char kHelpMark[] = "？";

}  // namespace bk::list_screen
