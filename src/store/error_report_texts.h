// The fixed texts of the error report: the tags that name a kind of problem, the header line
// and the error line formats (each written after its tag; %s arguments inserted as they are).
#pragma once

namespace bk::store {

// Five-character tags that start every error line.
inline constexpr char kTagProgram[] = "(PGM)";
inline constexpr char kTagUpdate[] = "(UPD)";
inline constexpr char kTagCopy[] = "(CPY)";
inline constexpr char kTagAdd[] = "(ADD)";
inline constexpr char kTagSystem[] = "(SYS)";
inline constexpr char kTagEntry[] = "(ENT)";

// Header line: local year, month and day when the operation started.
inline constexpr char kReportHeaderFormat[] = "発生日付[%04d/%02d/%02d]\n";

// (PGM): the destination drive root does not answer; the destination is skipped.
inline constexpr char kDriveNotRecognisedHead[] = "バックアップ先ドライブ";
inline constexpr char kDriveNotRecognisedTail[] =
    "が認識できません（USBメモリーが接触不良、外付けHDDの電源が入っていない等々）\n";
inline constexpr char kDriveNotRecognisedFormat[] = "%s %s %s";

// (PGM): a list line without its two TABs (the line's text from its second byte).
inline constexpr char kAccessDeniedFormat[] = "アクセス拒否等。%s\n";

// (UPD): destination drive root, source path.
inline constexpr char kUpdateNoSpaceFormat[] =
    "ドライブ %s の空き領域不足のためファイル更新しません。%s\n";

// (CPY) and (ADD): destination drive root, source path.
inline constexpr char kCopyNoSpaceFormat[] = "ドライブ %s の空き領域不足のためコピーしません。%s\n";

// (SYS): system message text, source drive root with " > ", destination path.
inline constexpr char kCopyFailedFormat[] = "%s%s%s\n";
inline constexpr char kCopyFailedArrow[] = " > ";

// (SYS): system message text, path.
inline constexpr char kSystemFailedFormat[] = "%s%s\n";

// (PGM): the destination table exists but cannot be read (system message text, the table's
// file name); nothing is backed up.
inline constexpr char kTableUnreadableFormat[] =
    "バックアップ先の登録を読み込めないため、バックアップしません。%s%s\n";

// (ENT): destination drive root, dropped or scanned path.
inline constexpr char kEntryNoSpaceFormat[] = "ドライブ %s の空き領域不足で登録しません。%s\n";

}  // namespace bk::store
