// The fixed texts and formats of the home screen's destination, power-off and link boxes.
#pragma once

#include "shell/shell_texts.h"  // kLinkMark

namespace bk::shell {

// Box entry: the destination text and its drive's volume label; a link target also carries
// the link mark (kLinkMark) after it.
inline constexpr char kBoxEntryFormat[] = "%s【%s】";
inline constexpr char kLabelOpen[] = "【";
inline constexpr char kLabelClose[] = "】";

// Registering a destination (drive box).
inline constexpr char kNoFolderNameFormat[] = "%s %s";
inline constexpr char kNoFolderName[] = "フォルダー名がありません\nヘルプ（？）を参考にしてください";
inline constexpr char kAlreadyRegisteredFormat[] = "%s【%s】\nすでに登録済です";
inline constexpr char kDestinationsFull[] = "バックアップ先は1000箇所までです\n以降登録出来ません";
inline constexpr char kFolderExistsQuestionFormat[] =
    "%s【%s】\nこのフォルダーはバックアップ先にすでに存在します\n上書きされますが、登録しますか？";
inline constexpr char kDriveNotRecognisedFormat[] = "%s %s %s";
inline constexpr char kDriveNotRecognisedHead[] = "バックアップ先ドライブ";
inline constexpr char kDriveNotRecognisedTail[] =
    "が認識できません（USBメモリーが接触不良、　外付けHDDの電源が入っていない等々）\n";

// Folder names that cannot become a destination folder and its list files; shown with the
// drive box entry as the empty name is ("%s %s").
inline constexpr char kFolderNameBadCharacter[] =
    "フォルダー名に使えない文字があります\n（\\ / : * ? \" < > | や制御文字は使えません）\n"
    "ヘルプ（？）を参考にしてください";
inline constexpr char kFolderNameDots[] =
    "フォルダー名に「.」や「..」は使えません\nヘルプ（？）を参考にしてください";
inline constexpr char kFolderNameBadEnd[] =
    "フォルダー名の最後にスペースやピリオドは使えません\nヘルプ（？）を参考にしてください";
inline constexpr char kFolderNameTooLong[] =
    "フォルダー名が長すぎるため登録出来ません\nヘルプ（？）を参考にしてください";

// Deleting a destination (registered box) and a power-off destination (power-off box).
inline constexpr char kAlsoRegisteredFormat[] = "%s【%s】\n%s";
inline constexpr char kAlsoPowerOff[] =
    "これは「バックアップ後PC電源を切る」にも登録があります\nそちらを先に削除してください";
inline constexpr char kAlsoLinked[] =
    "これは「複数の連動バックアップ」にも登録があります\nそちらを先に削除してください";
inline constexpr char kDeleteDestinationQuestionFormat[] =
    "%s【%s】\n本当に登録を削除しますか？\n\nすでにバックアップ済みのファイルは削除しません";
inline constexpr char kDeleteQuestionFormat[] = "%s\n本当に登録を削除しますか？";

// Choosing the current destination.
inline constexpr char kLinkTargetChosenFormat[] =
    "%s\n連動バックアップ先はファイル等の登録内容を変更できません。";

// An entry of the table that cannot name files picked as the current destination, as a
// power-off destination, or as a link's or a rename's source or target (the box entry).
inline constexpr char kUnusableDestinationFormat[] =
    "%s\nこのバックアップ先は名前に使えない部分があるため処理しません。";

// Power-off add box.
inline constexpr char kAlreadyRegistered[] = "すでに登録済です";
inline constexpr char kPowerOffFull[] =
    "「バックアップ後PC電源を切る」は1000箇所までです\n以降登録出来ません";

// Links and rename.
inline constexpr char kSourceIsTargetFormat[] =
    "%s\nこの連動元はすでに連動先として登録済みのため処理しません。";
inline constexpr char kSameSourceAndTargetFormat[] =
    "連動元\n%s\n連動先\n%s\n\n連動元と連動先が同じのため処理しません。";
inline constexpr char kTargetIsTargetFormat[] =
    "%s\nこの連動先はすでに連動先として登録済みのため処理しません。";
inline constexpr char kLinkOrRenameQuestionFormat[] =
    "連動元\n%s\n連動先\n%s\n\n処理を中止する場合は閉じる(x)を押す";
inline constexpr char kTargetIsSourceFormat[] =
    "%s【%s】\nこの連動先はすでに連動元として登録済みのため処理しません。";
inline constexpr char kLinkExistsFormat[] = "%s\n%s";
// The link list already holds as many records as the table can keep.
inline constexpr char kLinksFull[] =
    "「複数の連動バックアップ」は1000箇所までです\n以降登録出来ません";
// A link record "source > target" longer than a table entry can hold.
inline constexpr char kLinkTooLongFormat[] =
    "連動元\n%s\n連動先\n%s\n\n連動元と連動先の名前が長すぎるため処理しません。";

}  // namespace bk::shell
