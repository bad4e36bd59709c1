// errno to Win32 error codes.
#include "platform/errno_posix.h"

#include <sys/stat.h>

#include <cerrno>

namespace bk::platform {

namespace {

// Turns an errno value into a Win32 code with one switch, where ENOENT alone needs a look at the
// disk. For it the last component is cut from the path and the folder left over is tested, so
// "/a/b.txt" asks for "/a".
bool parent_is_folder(const std::string& native_path) {
  // Trailing slashes go first, else "/a/b/" would give "/a/b" as its own parent; a lone "/" stays.
  std::string trimmed = native_path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::size_t slash = trimmed.rfind('/');
  std::string parent;
  if (slash == std::string::npos) {
    parent = ".";
  } else if (slash == 0) {
    parent = "/";
  } else {
    parent = trimmed.substr(0, slash);
  }
  struct stat st {};
  // stat follows links, so a link to a folder counts as a folder here.
  return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

ErrorCode error_from_errno(int err, const std::string& native_path) {
  switch (err) {
    case 0: return kErrorSuccess;
    case ENOENT: return parent_is_folder(native_path) ? kErrorFileNotFound : kErrorPathNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP: return kErrorAccessDenied;  // a link met where none is followed
    case EROFS: return kErrorWriteProtect;
    case EXDEV: return kErrorNotSameDevice;
    case EBUSY:
    case ETXTBSY: return kErrorSharingViolation;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case EEXIST: return kErrorAlreadyExists;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case EFBIG: return kErrorFileTooLarge;
    case ENAMETOOLONG: return kErrorFilenameTooLong;
    case EINVAL: return kErrorInvalidParameter;
    case EILSEQ: return kErrorInvalidName;
    case ENOSYS:
    case EOPNOTSUPP: return kErrorCallNotImplemented;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return kErrorNotReady;
    // An unlisted errno still yields a failure code, never kErrorSuccess.
    default: return kErrorGenFailure;
  }
}

}  // namespace bk::platform
