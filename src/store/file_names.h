// The fixed names of the files the suite keeps, relative to the program folder.
#pragma once

namespace bk::store {

inline constexpr char kDataFolder[] = "BkList";
inline constexpr char kTemplateFile[] = "BkList\\ANIS_LF形式で保存するための原本.txt";
inline constexpr char kDestinationTableFile[] = "BkList\\ToDrive.txt";
inline constexpr char kLayoutFile[] = "BkList\\SizePos.txt";
inline constexpr char kErrorReportFile[] = "　エラー報告.txt";
inline constexpr char kErrorCarryOverFile[] = "BkList\\err.txt";
inline constexpr char kDuplicateReportFile[] = "　重複登録リスト.txt";

inline constexpr char kDropLinesFile[] = "BkList\\BkList.tmp";
inline constexpr char kFolderListFile[] = "BkList\\DirList.tmp";
inline constexpr char kOtherTypeLinesFile[] = "BkList\\wList1.tmp";
inline constexpr char kAddedLinesFile[] = "BkList\\add.tmp";
inline constexpr char kDeletedLinesFile[] = "BkList\\del.tmp";

// Name of the temporary file a rewrite goes to, in its target's folder, before it replaces
// the target: seven bytes, as short as the shortest name the suite rewrites ("err.txt"). %X is
// the first free number from 0 to FFFF.
inline constexpr char kRewriteTemporaryNameFormat[] = "~bk%04X";

}  // namespace bk::store
