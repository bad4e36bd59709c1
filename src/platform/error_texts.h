// The system's message texts for error codes where the platform has none of its own.
//
// The native layer answers with these Japanese texts, worded as Windows words them, so
// that reports read the same on both platforms.
#pragma once

#include "platform/error_codes.h"

namespace bk::platform {

struct ErrorText {
  ErrorCode code;
  const char* text;
};

inline constexpr ErrorText kSystemErrorTexts[] = {
    {kErrorSuccess, "この操作を正しく終了しました。"},
    {kErrorInvalidFunction, "ファンクションが間違っています。"},
    {kErrorFileNotFound, "指定されたファイルが見つかりません。"},
    {kErrorPathNotFound, "指定されたパスが見つかりません。"},
    {kErrorAccessDenied, "アクセスが拒否されました。"},
    {kErrorNotSameDevice, "システムはファイルを別のディスク ドライブに移動できません。"},
    {kErrorNoMoreFiles, "これ以上ファイルはありません。"},
    {kErrorWriteProtect, "メディアは書き込み禁止になっています。"},
    {kErrorNotReady, "デバイスの準備ができていません。"},
    {kErrorGenFailure, "システムに接続されたデバイスが機能していません。"},
    {kErrorSharingViolation, "プロセスはファイルにアクセスできません。別のプロセスが使用中です。"},
    {kErrorHandleDiskFull, "ディスクがいっぱいです。"},
    {kErrorFileExists, "ファイルが存在します。"},
    {kErrorInvalidParameter, "パラメーターが間違っています。"},
    {kErrorDiskFull, "ディスクに十分な空き領域がありません。"},
    {kErrorCallNotImplemented, "この関数はこのシステムではサポートされていません。"},
    {kErrorInvalidName, "ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。"},
    {kErrorDirNotEmpty, "ディレクトリが空ではありません。"},
    {kErrorAlreadyExists, "既に存在するファイルを作成することはできません。"},
    {kErrorFilenameTooLong, "ファイル名または拡張子が長すぎます。"},
    {kErrorFileTooLarge, "ファイル サイズが、このシステムでサポートされる制限値を超えています。"},
    {kErrorDirectoryInvalid, "ディレクトリ名が無効です。"},
    {kErrorRequestAborted, "要求は中止されました。"},
    {kErrorPrivilegeNotHeld, "クライアントは要求された特権を保有していません。"},
};

// The text for a code that has no text of its own; %lu is the code.
inline constexpr const char kUnknownErrorFormat[] = "不明なエラーです。(エラー番号 %lu)";

}  // namespace bk::platform
