// Linux: folder locks over flock.
// Services: FolderLock.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_calls.h"
#include "platform/native_paths.h"

FolderLock::FolderLock(const Text& folder) {
  const Text lockFile = folder + "\\tamberlode.lock";
  const std::string path = platform::NativePath(lockFile).string();
  int fd = -1;
  const FileFault opened = platform::WithRetries(platform::FileCall::Open, lockFile, [&] {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) return FileFault::None;
    return errno == EISDIR ? FileFault::FolderInTheWay.WithError(EISDIR)
                           : platform::LastErrorFault();
  });
  if (opened != FileFault::None) {
    problem_ = {lockFile, opened};
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      heldElsewhere_ = true;
    } else {
      problem_ = {lockFile, platform::LastErrorFault()};
    }
    close(fd);
    return;
  }
  handle_ = fd;
}

FolderLock::~FolderLock() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}
