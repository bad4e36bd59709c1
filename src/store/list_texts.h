// The fixed format strings and the message of the registration lists, each defined once.
#pragma once

namespace bk::store {

// Name of the list file of one destination and type: drive letter, folder name, type digit.
inline constexpr char kListFileNameFormat[] = "BkList\\%c%s%c.ini";

// The 13 digits of a line's size field.
inline constexpr char kSizeFieldFormat[] = "%013llu";

// A registered file: the full path with its last backslash turned into TAB, type, size.
inline constexpr char kFileLineFormat[] = "2%s\t%c%013llu\n";

// A registered folder that holds no registered file: folder path, type, size 0.
inline constexpr char kFolderOnlyLineFormat[] = "2%s\t\b\b\b\t%c%013llu\n";

// A file a backup run has just found in a registered folder and still has to copy.
inline constexpr char kAddedLineFormat[] = "1%s\t%c%013llu\n";

// Shown after a registration when lines repeated a within-type key: the number of file
// lines that were dropped.
inline constexpr char kWithinTypeDuplicateMessage[] =
    "%d 件は、この登録タイプ内で、すでに登録済みです\n今回の登録処理はしません。";

}  // namespace bk::store
