/*
 * Turns a host errno into a DOS result code, with many host errors sharing one code. The operation
 * counts only for EIO and for errors without a case of their own.
 */
#include "platform/dos/doserror.h"

#include <cerrno>

namespace dos {

int DosErrorFromErrno(int err, TOperation op) {
  switch (err) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case ENOMEM: return kNotEnoughMemory;
    case EXDEV: return kNotSameDevice;
    case EROFS: return kWriteProtected;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kDiskWriteError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ETIMEDOUT: return kDriveNotReady;
    case EBADMSG: return kCrcError;
    case ESPIPE: return kSeekError;
    case EMEDIUMTYPE: return kUnknownMedia;
    // A failing device gives 161 while reading, 160 while writing and 162 otherwise, opening
    // included.
    case EIO:
      if (op == TOperation::kRead) return kDeviceReadFault;
      if (op == TOperation::kWrite) return kDeviceWriteFault;
      return kHardwareFailure;
    case EINVAL: return kInvalidFunction;
    // An unlisted error must not pass as kOk: it becomes 100, 101 or 162 by operation.
    default:
      if (op == TOperation::kRead) return kDiskReadError;
      if (op == TOperation::kWrite) return kDiskWriteError;
      return kHardwareFailure;
  }
}

}  // namespace dos
