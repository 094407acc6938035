// Windows: which errors of the file functions the user can act on, and which may pass.
// Services: MayPass, LastErrorFault, FaultOfError.
#include <windows.h>
// windows.h first.
#include "platform/file_calls.h"

namespace platform {

namespace {

// Not in every SDK's headers: an antivirus program refused the file, and a user's disk quota.
constexpr unsigned long kVirusInfected = 225;
constexpr unsigned long kVirusDeleted = 226;
constexpr unsigned long kDiskQuotaExceeded = 1295;

}  // namespace

bool MayPass(FileFault fault) {
  // A scanner or sync client that has a new file open makes a rename or delete of it fail with a
  // sharing violation, or with access denied while a delete is pending.
  return fault == FileFault::InUse || fault == FileFault::AccessDenied;
}

FileFault LastErrorFault() {
  return FaultOfError(GetLastError());
}

FileFault FaultOfError(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS:
      return FileFault::None;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_DELETE_PENDING:
      return FileFault::InUse;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
    case kVirusInfected:
    case kVirusDeleted:
      return FileFault::AccessDenied;
    case ERROR_FILENAME_EXCED_RANGE:
      return FileFault::PathTooLong;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
      return FileFault::DiskFull;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return FileFault::NotFound;
    case ERROR_DIRECTORY:
      return FileFault::NotAFolder;
    default:
      return FileFault::Other;
  }
}

}  // namespace platform
