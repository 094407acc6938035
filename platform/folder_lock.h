// A lock on a folder, held by one run of the program at a time (a window and the command line
// alike). The operating system drops it when the process ends, however it ends.
#pragma once

#include <cstdint>

#include "core/text.h"

class FolderLock {
 public:
  // Tries to take the lock of the folder (through the file "tamberlode.lock" in it).
  explicit FolderLock(const Text& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether another run holds the folder's lock. False also when the lock cannot be made at all
  // (a folder that cannot be written); the work itself then finds out.
  bool HeldElsewhere() const { return heldElsewhere_; }

 private:
  std::intptr_t handle_ = -1;
  bool heldElsewhere_ = false;
};
