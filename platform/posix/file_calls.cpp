// Linux: which errors of the file functions the user can act on, and which may pass.
// Services: MayPass, LastErrorFault, FaultOfError.
#include "platform/file_calls.h"

#include <cerrno>

namespace platform {

bool MayPass(FileFault fault) {
  // Permissions do not change by themselves; a busy file may be let go.
  return fault == FileFault::InUse;
}

FileFault LastErrorFault() {
  return FaultOfError(static_cast<unsigned long>(errno));
}

FileFault FaultOfError(unsigned long error) {
  switch (error) {
    case 0:
      return FileFault::None;
    case EBUSY:
    case ETXTBSY:
      return FileFault::InUse;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileFault::AccessDenied;
    case ENAMETOOLONG:
      return FileFault::PathTooLong;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file grown past the size the system allows this process
      return FileFault::DiskFull;
    case ENOENT:
      return FileFault::NotFound;
    case ENOTDIR:
      return FileFault::NotAFolder;
    default:
      return FileFault::Other;
  }
}

}  // namespace platform
