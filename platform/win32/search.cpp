// Windows folder search over the wide-character find functions.
// Services: StartDirectorySearch, NextDirectoryEntry, EndDirectorySearch, FolderIdentity.
#include <windows.h>
// windows.h first.
#include <string>

#include "platform/native_paths.h"
#include "platform/search.h"
#include "platform/win32/wide.h"

namespace platform {

struct DirectorySearch {
  HANDLE handle;
};

namespace {

DirectoryEntry EntryOf(const WIN32_FIND_DATAW& data) {
  return DirectoryEntry{FromWide(data.cFileName, wcslen(data.cFileName)),
                        static_cast<unsigned>(data.dwFileAttributes)};
}

}  // namespace

DirectorySearch* StartDirectorySearch(const Text& wildcardPath, SearchDetail detail,
                                      DirectoryEntry& first) {
  if (wildcardPath.empty()) return nullptr;
  // FindFirstFileW without the short names, which are never used; every attribute comes with the
  // name, and limiting the search to folders is a hint the file system may take.
  WIN32_FIND_DATAW data;
  HANDLE handle = FindFirstFileExW(
      NativePath(wildcardPath).c_str(), FindExInfoBasic, &data,
      detail == SearchDetail::FoldersOnly ? FindExSearchLimitToDirectories : FindExSearchNameMatch,
      nullptr, 0);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  first = EntryOf(data);
  return new DirectorySearch{handle};
}

bool NextDirectoryEntry(DirectorySearch* search, DirectoryEntry& entry) {
  WIN32_FIND_DATAW data;
  if (search == nullptr || !FindNextFileW(search->handle, &data)) return false;
  entry = EntryOf(data);
  return true;
}

void EndDirectorySearch(DirectorySearch* search) {
  if (search == nullptr) return;
  FindClose(search->handle);
  delete search;
}

Text FolderIdentity(const Text& folder) {
  if (folder.empty()) return Text();
  // Opening a folder needs backup semantics; links are followed to their target.
  HANDLE handle = CreateFileW(NativePath(folder).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Text();
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = GetFileInformationByHandle(handle, &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  if (!ok) return Text();
  return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) +
         ":" + std::to_string(info.nFileIndexLow);
}

}  // namespace platform
