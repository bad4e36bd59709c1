// The fixed texts of the main program's windows and its own messages.
#pragma once

#include "list_screen/list_display_texts.h"

namespace bk::shell {

// Window class of the home, list and run screens (one full-width space).
inline constexpr char kMainWindowClass[] = "　";

// Window titles.
inline constexpr char kHomeTitle[] = "Sorvane";

// Home screen controls.
inline constexpr char kAllBackupButton[] = "登録全てのバックアップ";
inline constexpr char kRunBackupButton[] = "バックアップの実行";
inline constexpr char kRegisterFilesButton[] = "ファイル、フォルダーの登録";
inline constexpr char kDriveBoxInitialEntry[] = "-";
inline constexpr char kFolderBoxInitialText[] = "鏡";
inline constexpr char kEmlYes[] = "はい";
inline constexpr char kEmlNo[] = "いいえ";

// Home screen labels.
inline constexpr char kDestinationRegistrationLabel[] = "バックアップ先の登録";
inline constexpr char kFolderFirstLabel[] = "先にフォルダー名を入力してからドライブを選択します";
inline constexpr char kRegistrationListLabel[] = "登録リスト";
inline constexpr char kDestinationChoiceLabel[] = "バックアップ先の選択";
inline constexpr char kPowerOffLabel[] =
    "バックアップ後、自動でPCの電源を切る時のバックアップ先";
inline constexpr char kRegisterLabel[] = "登録";
inline constexpr char kLinksLabel[] = "複数の連動バックアップ先の登録又はフォルダー名の変更";
inline constexpr char kLinkSourceLabel[] = "元";
inline constexpr char kLinkTargetLabel[] = "先";
inline constexpr char kEmlLabel[] = "Eメールの更新を反映する";
inline constexpr char kFontSizeLabel[] = "文字サイズ";
inline constexpr char kDeleteNoteLabel[] = "注)削除するには登録リストで削除の項目をクリックします";

// The link mark that ends the box entry of a link target.
inline constexpr char kLinkMark[] = "連動先";

// The help mark, drawn on the home and the list screen.
using list_screen::kHelpMark;

// Messages of the main loop.
inline constexpr char kNoDestinationChosen[] = "バックアップ先の選択がありません。";
inline constexpr char kProgressThreadFailed[] =
    "進捗表示の準備ができませんでした\nプログラムを終了します";
// The destination table's file name, the system's text for the failure.
inline constexpr char kTableUnreadableFormat[] =
    "「%s」を読み込めませんでした\n%s\n"
    "バックアップ先の登録は表示されず、このファイルは書き換えません\n"
    "ファイルを確認してから起動し直してください";

// The destination table's entries that cannot name a file (a damaged or edited table), told
// once at start-up: the file name, the entries one per line (at most kMaxUnusableEntriesShown,
// then kMoreUnusableEntriesFormat with the count of the others). They stay in the table.
inline constexpr char kUnusableEntriesFormat[] =
    "「%s」に使えないバックアップ先の登録があります\n%s\n"
    "これらの登録ではファイルを作成も削除もしません\n"
    "登録を削除してから登録し直してください";
inline constexpr char kMoreUnusableEntriesFormat[] = "ほか%s件";
inline constexpr int kMaxUnusableEntriesShown = 10;

// Free-space text of the list screen's status line for a drive with no free byte (other sizes
// are scaled as the size total is, src/registration/display_rows.h).
inline constexpr char kZeroBytes[] = "0";

}  // namespace bk::shell
