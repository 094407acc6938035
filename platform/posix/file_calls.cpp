// Linux: which errors of the file functions the user can act on, and which may pass.
// Services: MayPass, PlaceFault, LastErrorFault, FaultOfError.
#include "platform/file_calls.h"

#include <cerrno>

namespace platform {

namespace {

struct ErrorReason {
  int error;
  FileFault fault;
};

// Every code the user can act on; the rest are Other, with their code.
constexpr ErrorReason kReasons[] = {
    {EBUSY, FileFault::InUse},
    {ETXTBSY, FileFault::InUse},
    {EACCES, FileFault::AccessDenied},
    {EPERM, FileFault::AccessDenied},
    {EROFS, FileFault::AccessDenied},
    {ENETDOWN, FileFault::Network},
    {ENETUNREACH, FileFault::Network},
    {ENETRESET, FileFault::Network},
    {ECONNABORTED, FileFault::Network},
    {ECONNRESET, FileFault::Network},
    {ECONNREFUSED, FileFault::Network},
    {ENOTCONN, FileFault::Network},
    {ETIMEDOUT, FileFault::Network},
    {EHOSTDOWN, FileFault::Network},
    {EHOSTUNREACH, FileFault::Network},
    {ESTALE, FileFault::Network},
    {EREMOTEIO, FileFault::Network},
    {ENOLINK, FileFault::Network},
    // A name the file system cannot store (FAT: "a:b", "a?"), or no text it can.
    {EINVAL, FileFault::BadName},
    {EILSEQ, FileFault::BadName},
    {ENAMETOOLONG, FileFault::PathTooLong},
    {ENOSPC, FileFault::DiskFull},
    {EDQUOT, FileFault::DiskFull},
    {EFBIG, FileFault::DiskFull},  // a file grown past the size the system allows this process
    {ENOENT, FileFault::NotFound},
    {ENOTDIR, FileFault::NotAFolder},
};

}  // namespace

bool MayPass(FileFault fault) {
  // Permissions do not change by themselves; a busy file may be let go.
  return fault == FileFault::InUse;
}

FileFault PlaceFault(FileCall, const Text&, FileFault fault) {
  return fault;
}

FileFault LastErrorFault() {
  return FaultOfError(static_cast<unsigned long>(errno));
}

FileFault FaultOfError(unsigned long error) {
  if (error == 0) return FileFault::None;
  for (const ErrorReason& reason : kReasons) {
    if (static_cast<unsigned long>(reason.error) == error) {
      return reason.fault.WithError(static_cast<std::uint32_t>(error));
    }
  }
  return FileFault::Other.WithError(static_cast<std::uint32_t>(error));
}

}  // namespace platform
