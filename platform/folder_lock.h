// A lock on a folder, held by one run of the program at a time (a window and the command line
// alike). The operating system drops it when the process ends, however it ends.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "platform/file_fault.h"

class FolderLock {
 public:
  // Tries to take the lock of the folder (through the file "tamberlode.lock" in it). The file is
  // shared with programs that only look at it (scanners, sync clients); one that holds it without
  // sharing it is waited for a moment.
  explicit FolderLock(const Text& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether this run holds the lock now.
  bool Taken() const { return handle_ != -1; }
  // Whether another run of the program holds the folder's lock.
  bool HeldElsewhere() const { return heldElsewhere_; }
  // When neither: the lock file and why it could not be opened or locked (another program holds
  // it past the patience, it cannot be made, a folder stands in its place).
  const FileFailure& Problem() const { return problem_; }

 private:
  std::intptr_t handle_ = -1;
  bool heldElsewhere_ = false;
  FileFailure problem_{Text(), FileFault::None};
};
