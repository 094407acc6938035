// Windows: the entries of a folder with their kinds, sizes and times, links followed.
// Services: ListFolder, FolderIdentity, ResolvedFolder, ModifiedTimeGranularity, CompareNames.
#include <windows.h>
// windows.h first.
#include <cstring>

#include "core/paths.h"
#include "platform/file_calls.h"
#include "platform/folder_listing.h"
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

std::int64_t Time(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
}

HANDLE OpenFollowingLinks(const std::wstring& path) {
  SeamFault(FileCall::Look, FromWide(path));
  // Opening a folder needs backup semantics; links are followed to their target.
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

Text Hex(const unsigned char* bytes, size_t count) {
  Text hex;
  for (size_t i = count; i-- > 0;) {
    hex += "0123456789abcdef"[bytes[i] >> 4];
    hex += "0123456789abcdef"[bytes[i] & 15];
  }
  return hex;
}

// The path the open file's links lead to, as the system gives it ("\\?\C:\a").
std::wstring FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return std::wstring();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length + 1);
  }
}

// The identity of an open folder: its volume and 128-bit file ID (a 64-bit index widened), or,
// where the file system gives no ID, its final path in capitals.
Text IdentityOf(HANDLE handle) {
  FILE_ID_INFO id{};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return Text();
  }
  // The 32 bits of the volume serial both calls give, so either call's key is the same.
  const Text volume = std::to_string(info.dwVolumeSerialNumber) + ":";
  if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
    const FILE_ID_128 zero{};
    if (memcmp(&id.FileId, &zero, sizeof zero) != 0) {
      return volume + Hex(id.FileId.Identifier, sizeof id.FileId.Identifier);
    }
  } else {
    const std::uint64_t index =
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    if (index != 0) {
      unsigned char wide[16] = {};
      for (int i = 0; i < 8; ++i) wide[i] = static_cast<unsigned char>(index >> (8 * i));
      return volume + Hex(wide, sizeof wide);
    }
  }
  // ReFS and some network drives give 0: the path the links lead to tells the folder instead.
  std::wstring path = FinalPath(handle);
  if (path.empty()) return Text();
  CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
  return "path:" + FromWide(path);
}

bool IsFolderThere(const Text& folder) {
  const std::wstring path = LongPath(folder);
  const DWORD attributes =
      path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The size and time of the file a link leads to; false when it leads nowhere.
bool LinkedFile(const std::wstring& path, FolderEntry& entry) {
  HANDLE handle = OpenFollowingLinks(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(handle, &info) &&
                  (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  CloseHandle(handle);
  if (!ok) return false;
  entry.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  entry.modified = Time(info.ftLastWriteTime);
  return true;
}

// The identity of the folder a link leads to; empty when it leads nowhere.
Text LinkedFolder(const std::wstring& path) {
  HANDLE handle = OpenFollowingLinks(path);
  if (handle == INVALID_HANDLE_VALUE) return Text();
  const Text identity = IdentityOf(handle);
  CloseHandle(handle);
  return identity;
}

}  // namespace

FileFault ListFolder(const Text& folder, std::vector<FolderEntry>& entries) {
  const std::wstring base = LongPathIn(folder, L"");
  if (base.empty()) return FileFault::BadName;
  const std::wstring pattern = base + L"*";
  WIN32_FIND_DATAW data;
  HANDLE search = INVALID_HANDLE_VALUE;
  // Without the short names, which are never used, and a large block of entries at a time.
  const FileFault fault = Attempt(FileCall::List, FromWide(pattern), [&] {
    search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                              nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search != INVALID_HANDLE_VALUE) return FileFault::None;
    // An empty drive root has not even "." to list.
    return GetLastError() == ERROR_FILE_NOT_FOUND ? FileFault::None : LastErrorFault();
  });
  if (fault != FileFault::None || search == INVALID_HANDLE_VALUE) return fault;
  std::vector<FolderEntry> listed;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry entry;
    entry.name = FromWide(name);
    // Only a reparse point that stands for another name is a link: a OneDrive placeholder, a
    // deduplicated or a compressed file is the file itself, with its own size and time.
    const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                      IsReparseTagNameSurrogate(data.dwReserved0);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      entry.isFolder = true;
      // A link is followed now: one that leads nowhere is not listed.
      if (link && (entry.identity = LinkedFolder(base + name)).empty()) continue;
    } else if (link) {
      if (!LinkedFile(base + name, entry)) continue;
    } else {
      entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      entry.modified = Time(data.ftLastWriteTime);
    }
    listed.push_back(std::move(entry));
  } while (FindNextFileW(search, &data));
  const DWORD ended = GetLastError();
  FindClose(search);
  if (ended != ERROR_NO_MORE_FILES) return FaultOfError(ended);
  entries.insert(entries.end(), std::make_move_iterator(listed.begin()),
                 std::make_move_iterator(listed.end()));
  return FileFault::None;
}

Text FolderIdentity(const Text& folder) {
  if (folder.empty()) return Text();
  const std::wstring path = LongPath(folder);
  if (SeamFault(FileCall::List, FromWide(path)) != FileFault::None) return Text();
  HANDLE handle = OpenFollowingLinks(path);
  if (handle == INVALID_HANDLE_VALUE) return Text();
  const Text identity = IdentityOf(handle);
  CloseHandle(handle);
  return identity;
}

Text ResolvedFolder(const Text& folder) {
  if (folder.empty()) return Text();
  HANDLE handle = OpenFollowingLinks(LongPath(folder));
  if (handle == INVALID_HANDLE_VALUE) return Text();
  std::wstring path = FinalPath(handle);
  CloseHandle(handle);
  // The plain form: "\\?\UNC\pc\share" is "\\pc\share", "\\?\C:\a" is "C:\a".
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    path = L"\\\\" + path.substr(8);
  } else if (path.rfind(L"\\\\?\\", 0) == 0) {
    path = path.substr(4);
  }
  return FromWide(path);
}

std::int64_t ModifiedTimeGranularity(const Text& folder) {
  // The volume's root, found from the part of the path that is there.
  Text existing = folder;
  while (!existing.empty() && !IsFolderThere(existing)) existing = ParentFolder(existing);
  const std::wstring path = LongPathIn(existing, L"");
  if (path.empty()) return 1;
  std::wstring volume(path.size() + 1, L'\0');
  if (!GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) return 1;
  wchar_t fileSystem[MAX_PATH + 1] = {};
  if (!GetVolumeInformationW(volume.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                             MAX_PATH + 1)) {
    return 1;
  }
  // In the listing's units of 100 ns.
  const std::wstring name = fileSystem;
  if (name == L"exFAT") return 100000;
  if (name.rfind(L"FAT", 0) == 0) return 20000000;
  return 1;
}

int CompareNames(const Text& a, const Text& b) {
  const std::wstring wideA = Wide(a), wideB = Wide(b);
  // As NTFS compares names: code unit by code unit, each in capitals.
  switch (CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                               static_cast<int>(wideB.size()), TRUE)) {
    case CSTR_LESS_THAN:
      return -1;
    case CSTR_EQUAL:
      return 0;
    default:
      return 1;
  }
}

}  // namespace platform
