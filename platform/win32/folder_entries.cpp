// Windows: the entries of a folder with their sizes and times, links followed.
// Services: ListFolderEntries.
#include <windows.h>
// windows.h first.
#include "platform/native_files.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

std::int64_t Time(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
}

// The size and time of the file a link leads to; false when it leads nowhere.
bool LinkedFile(const std::wstring& path, FolderEntry& entry) {
  HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  if (!ok) return false;
  entry.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  entry.modified = Time(info.ftLastWriteTime);
  return true;
}

}  // namespace

bool ListFolderEntries(const Text& folder, std::vector<FolderEntry>& entries) {
  const std::wstring base = Wide(folder) + L"\\";
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileExW((base + L"*").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry entry;
    entry.name = FromWide(name);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      entry.isFolder = true;
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      if (!LinkedFile(base + name, entry)) continue;
    } else {
      entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      entry.modified = Time(data.ftLastWriteTime);
    }
    entries.push_back(std::move(entry));
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return true;
}

}  // namespace platform
