// Windows: folder locks over a byte-range lock of a shared file.
// Services: FolderLock.
#include <windows.h>
// windows.h first.
#include "platform/file_calls.h"
#include "platform/folder_lock.h"
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"

FolderLock::FolderLock(const Text& folder) {
  const Text lockFile = folder + "\\tamberlode.lock";
  const std::wstring path = platform::LongPath(lockFile);
  HANDLE file = INVALID_HANDLE_VALUE;
  // The lock is the byte range, not the file: a scanner or a sync client may read the file
  // meanwhile, and one that holds it for a moment is waited for.
  const FileFault opened =
      path.empty()
          ? FileFault::BadName
          : platform::WithRetries(platform::FileCall::Open, platform::FromWide(path), [&] {
              file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
              return file == INVALID_HANDLE_VALUE ? platform::LastErrorFault() : FileFault::None;
            });
  if (opened != FileFault::None) {
    const DWORD attributes =
        path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    const bool folderThere =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    problem_ = {lockFile,
                folderThere ? FileFault::FolderInTheWay.WithError(opened.SystemError()) : opened};
    return;
  }
  OVERLAPPED start{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
      heldElsewhere_ = true;
    } else {
      problem_ = {lockFile, platform::FaultOfError(error)};
    }
    CloseHandle(file);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
}

FolderLock::~FolderLock() {
  // Closing the file lets go of its lock.
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
