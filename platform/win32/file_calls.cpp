// Windows: which errors of the file functions the user can act on, and which may pass.
// Services: MayPass, PlaceFault, LastErrorFault, FaultOfError.
#include <windows.h>
// windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "platform/file_calls.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// Codes that not every SDK's headers name.
constexpr unsigned long kVirusInfected = 225;
constexpr unsigned long kVirusDeleted = 226;
constexpr unsigned long kDiskQuotaExceeded = 1295;
constexpr unsigned long kCloudProviderNotRunning = 362;
constexpr unsigned long kCloudAuthenticationFailed = 386;
constexpr unsigned long kCloudNetworkUnavailable = 388;
constexpr unsigned long kCloudUnsuccessful = 389;
constexpr unsigned long kCloudInUse = 391;
constexpr unsigned long kCloudRequestAborted = 393;
constexpr unsigned long kCloudRequestCanceled = 398;
constexpr unsigned long kCloudProviderTerminated = 404;
constexpr unsigned long kCloudRequestTimeout = 426;
constexpr unsigned long kCloudMessageTimeout = 475;

struct ErrorReason {
  unsigned long error;
  FileFault fault;
};

// Every code the user can act on; the rest are Other, with their code.
constexpr ErrorReason kReasons[] = {
    {ERROR_SHARING_VIOLATION, FileFault::InUse},
    {ERROR_LOCK_VIOLATION, FileFault::InUse},
    {ERROR_USER_MAPPED_FILE, FileFault::InUse},
    {ERROR_DELETE_PENDING, FileFault::InUse},
    {kCloudInUse, FileFault::InUse},
    {ERROR_ACCESS_DENIED, FileFault::AccessDenied},
    {ERROR_WRITE_PROTECT, FileFault::AccessDenied},
    {ERROR_PRIVILEGE_NOT_HELD, FileFault::AccessDenied},
    {kVirusInfected, FileFault::Quarantined},
    {kVirusDeleted, FileFault::Quarantined},
    {kCloudProviderNotRunning, FileFault::CloudOffline},
    {kCloudAuthenticationFailed, FileFault::CloudOffline},
    {kCloudNetworkUnavailable, FileFault::CloudOffline},
    {kCloudUnsuccessful, FileFault::CloudOffline},
    {kCloudRequestAborted, FileFault::CloudOffline},
    {kCloudRequestCanceled, FileFault::CloudOffline},
    {kCloudProviderTerminated, FileFault::CloudOffline},
    {kCloudRequestTimeout, FileFault::CloudOffline},
    {kCloudMessageTimeout, FileFault::CloudOffline},
    {ERROR_FILE_OFFLINE, FileFault::CloudOffline},
    {ERROR_REM_NOT_LIST, FileFault::Network},
    {ERROR_BAD_NETPATH, FileFault::Network},
    {ERROR_NETWORK_BUSY, FileFault::Network},
    {ERROR_DEV_NOT_EXIST, FileFault::Network},
    {ERROR_BAD_NET_RESP, FileFault::Network},
    {ERROR_UNEXP_NET_ERR, FileFault::Network},
    {ERROR_NETNAME_DELETED, FileFault::Network},
    {ERROR_NETWORK_ACCESS_DENIED, FileFault::Network},
    {ERROR_BAD_NET_NAME, FileFault::Network},
    {ERROR_SEM_TIMEOUT, FileFault::Network},
    {ERROR_CONNECTION_UNAVAIL, FileFault::Network},
    {ERROR_NO_NETWORK, FileFault::Network},
    {ERROR_CONNECTION_REFUSED, FileFault::Network},
    {ERROR_NETWORK_UNREACHABLE, FileFault::Network},
    {ERROR_HOST_UNREACHABLE, FileFault::Network},
    {ERROR_CONNECTION_ABORTED, FileFault::Network},
    {ERROR_NOT_CONNECTED, FileFault::Network},
    {ERROR_INVALID_NAME, FileFault::BadName},
    {ERROR_BAD_PATHNAME, FileFault::BadName},
    {ERROR_FILENAME_EXCED_RANGE, FileFault::PathTooLong},
    {ERROR_DISK_FULL, FileFault::DiskFull},
    {ERROR_HANDLE_DISK_FULL, FileFault::DiskFull},
    {kDiskQuotaExceeded, FileFault::DiskFull},
    {ERROR_FILE_NOT_FOUND, FileFault::NotFound},
    {ERROR_PATH_NOT_FOUND, FileFault::NotFound},
    {ERROR_INVALID_DRIVE, FileFault::NotFound},
    {ERROR_NOT_READY, FileFault::NotFound},
    {ERROR_DIRECTORY, FileFault::NotAFolder},
};

// Whether Controlled Folder Access blocks writes of programs it does not trust: set by the user
// in Windows Security, or by a policy.
bool ControlledFolderAccessOn() {
  constexpr DWORD kBlock = 1;
  for (const wchar_t* key :
       {L"SOFTWARE\\Microsoft\\Windows Defender\\Windows Defender Exploit Guard\\Controlled "
        L"Folder Access",
        L"SOFTWARE\\Policies\\Microsoft\\Windows Defender\\Windows Defender Exploit "
        L"Guard\\Controlled Folder Access"}) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"EnableControlledFolderAccess", RRF_RT_REG_DWORD,
                     nullptr, &value, &size) == ERROR_SUCCESS &&
        value == kBlock) {
      return true;
    }
  }
  return false;
}

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* folder = nullptr;
  std::wstring path;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder))) path = folder;
  CoTaskMemFree(folder);
  return path;
}

// The folders Controlled Folder Access protects: the user's and the public libraries and the
// desktop, and those added in Windows Security (where this user may read that list).
std::vector<std::wstring> ProtectedFolders() {
  std::vector<std::wstring> folders;
  for (const KNOWNFOLDERID* id :
       {&FOLDERID_Documents, &FOLDERID_Pictures, &FOLDERID_Videos, &FOLDERID_Music,
        &FOLDERID_Desktop, &FOLDERID_Favorites, &FOLDERID_PublicDocuments, &FOLDERID_PublicPictures,
        &FOLDERID_PublicVideos, &FOLDERID_PublicMusic, &FOLDERID_PublicDesktop}) {
    const std::wstring folder = KnownFolder(*id);
    if (!folder.empty()) folders.push_back(folder);
  }
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                    L"SOFTWARE\\Microsoft\\Windows Defender\\Windows Defender Exploit "
                    L"Guard\\Controlled Folder Access\\ProtectedFolders",
                    0, KEY_READ, &key) == ERROR_SUCCESS) {
    wchar_t name[32768];
    for (DWORD index = 0;; ++index) {
      DWORD length = static_cast<DWORD>(std::size(name));
      if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      folders.emplace_back(name, length);
    }
    RegCloseKey(key);
  }
  return folders;
}

// The path in the plain form: "\\?\C:\a" is "C:\a", "\\?\UNC\pc\s" is "\\pc\s".
std::wstring PlainForm(std::wstring path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

// Whether the path is the folder or lies inside it, names compared as the file system does.
bool IsIn(const std::wstring& path, std::wstring folder) {
  folder = PlainForm(folder);
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  if (folder.empty() || path.size() < folder.size()) return false;
  if (path.size() > folder.size() && path[folder.size()] != L'\\') return false;
  return CompareStringOrdinal(path.data(), static_cast<int>(folder.size()), folder.data(),
                              static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool MayPass(FileFault fault) {
  // A scanner or sync client that has a new file open makes a rename or delete of it fail with a
  // sharing violation, or with access denied while a delete is pending.
  return fault == FileFault::InUse || fault == FileFault::AccessDenied;
}

FileFault PlaceFault(FileCall, const Text& path, FileFault fault) {
  if (fault != FileFault::AccessDenied || !ControlledFolderAccessOn()) return fault;
  const std::wstring plain = PlainForm(Wide(path));
  for (const std::wstring& folder : ProtectedFolders()) {
    if (IsIn(plain, folder)) return FileFault::ControlledFolder.WithError(fault.SystemError());
  }
  return fault;
}

FileFault LastErrorFault() {
  return FaultOfError(GetLastError());
}

FileFault FaultOfError(unsigned long error) {
  if (error == ERROR_SUCCESS) return FileFault::None;
  for (const ErrorReason& reason : kReasons) {
    if (reason.error == error) return reason.fault.WithError(static_cast<std::uint32_t>(error));
  }
  return FileFault::Other.WithError(static_cast<std::uint32_t>(error));
}

}  // namespace platform
