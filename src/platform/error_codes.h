// Error codes of the platform layer: the Win32 values, on every platform.
#pragma once

#include <cstdint>

namespace bk::platform {

using ErrorCode = std::uint32_t;

// Gives failures one numbering, so that a GetLastError value and a translated errno fit the same
// ErrorCode and compare alike. Zero is success.
constexpr ErrorCode kErrorSuccess = 0;
constexpr ErrorCode kErrorInvalidFunction = 1;
constexpr ErrorCode kErrorFileNotFound = 2;
constexpr ErrorCode kErrorPathNotFound = 3;
constexpr ErrorCode kErrorAccessDenied = 5;
constexpr ErrorCode kErrorNotSameDevice = 17;
constexpr ErrorCode kErrorNoMoreFiles = 18;
constexpr ErrorCode kErrorWriteProtect = 19;
constexpr ErrorCode kErrorNotReady = 21;
constexpr ErrorCode kErrorGenFailure = 31;
constexpr ErrorCode kErrorSharingViolation = 32;
// Not what error_from_errno gives for a full disk: ENOSPC and EDQUOT become 112.
constexpr ErrorCode kErrorHandleDiskFull = 39;
// create_new_file answers a taken name with 80, while error_from_errno turns EEXIST into 183.
constexpr ErrorCode kErrorFileExists = 80;
constexpr ErrorCode kErrorInvalidParameter = 87;
constexpr ErrorCode kErrorDiskFull = 112;
constexpr ErrorCode kErrorCallNotImplemented = 120;
constexpr ErrorCode kErrorInvalidName = 123;
constexpr ErrorCode kErrorDirNotEmpty = 145;
constexpr ErrorCode kErrorAlreadyExists = 183;
constexpr ErrorCode kErrorFilenameTooLong = 206;
constexpr ErrorCode kErrorFileTooLarge = 223;
constexpr ErrorCode kErrorDirectoryInvalid = 267;
// copy_file ends with this when the cancel flag is set, after removing the partial destination.
constexpr ErrorCode kErrorRequestAborted = 1235;
constexpr ErrorCode kErrorPrivilegeNotHeld = 1314;

}  // namespace bk::platform
