// Windows: new files beside their targets, and putting them in place.
// Services: HoldsExactly, WriteNewFileFor, CopyToNewFile, CanReplace, ReplaceWith, RemoveFile,
// RemoveEmptyFolder.
#include <windows.h>
// windows.h first.
#include <algorithm>

#include "platform/native_files.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

constexpr DWORD kInTheWay = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool WriteAll(HANDLE file, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file, data.data() + done, chunk, &written, nullptr) || written != chunk) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool HoldsExactly(const Text& target, const Bytes& bytes, bool) {
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (!GetFileAttributesExW(Wide(target).c_str(), GetFileExInfoStandard, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      ((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) !=
          bytes.data.size()) {
    return false;
  }
  return ReadWholeFile(target) == bytes;
}

bool WriteNewFileFor(const Text& file, const Text&, const Bytes& bytes, bool, bool flush) {
  // Owner-only needs nothing here: a new file takes the folder's access rights.
  const std::wstring path = Wide(file);
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(handle, bytes.data) && (!flush || FlushFileBuffers(handle));
  ok = CloseHandle(handle) && ok;
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

bool CopyToNewFile(const Text& source, const Text& file) {
  // The copy carries the source's attributes and times, so an unchanged file is known later.
  return CopyFileW(Wide(source).c_str(), Wide(file).c_str(), TRUE) != 0;
}

bool CanReplace(const Text& target) {
  const std::wstring path = Wide(target);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  // A folder, or a link to one, is never replaced by a file.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // A file that another program holds open without letting it be replaced stays as it is.
  HANDLE handle = CreateFileW(
      path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

bool ReplaceWith(const Text& file, const Text& target) {
  const std::wstring to = Wide(target);
  // A read-only, hidden or system file refuses to be replaced until those attributes are off.
  const DWORD attributes = GetFileAttributesW(to.c_str());
  const bool cleared = attributes != INVALID_FILE_ATTRIBUTES && (attributes & kInTheWay) != 0 &&
                       SetFileAttributesW(to.c_str(), attributes & ~kInTheWay);
  // A rename replaces the entry itself: a link at the target is replaced, its target untouched.
  if (MoveFileExW(Wide(file).c_str(), to.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  if (cleared) SetFileAttributesW(to.c_str(), attributes);
  return false;
}

bool RemoveFile(const Text& path) {
  const std::wstring wide = Wide(path);
  if (DeleteFileW(wide.c_str())) return true;
  // A copied read-only file is the program's own too.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) &&
         DeleteFileW(wide.c_str());
}

bool RemoveEmptyFolder(const Text& path) {
  return RemoveDirectoryW(Wide(path).c_str()) != 0;
}

}  // namespace platform
