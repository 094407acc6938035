// Windows: folder locks over a file opened without sharing.
// Services: FolderLock.
#include <windows.h>
// windows.h first.
#include "platform/folder_lock.h"
#include "platform/win32/long_paths.h"

FolderLock::FolderLock(const Text& folder) {
  HANDLE file = CreateFileW(platform::LongPath(folder + "\\tamberlode.lock").c_str(),
                            GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    heldElsewhere_ = GetLastError() == ERROR_SHARING_VIOLATION;
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
}

FolderLock::~FolderLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
