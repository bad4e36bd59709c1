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

// Suffix of the file a rewrite goes to before it replaces its target.
inline constexpr char kRewriteSuffix[] = ".new";

}  // namespace bk::store
