// Windows files and folders over the wide-character API.
// Services: NativePath, PathText, ExecutablePath, ReadWholeFile, MakeOneFolder, DocumentsFolder,
// SecureRandomBytes, MakeCurrentFolder, IsFolder, IsLink (the replacing writes are in replace.cpp).
#include <windows.h>
// windows.h first.
#include <bcrypt.h>
#include <shlobj.h>

#include "platform/files.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"
#include "platform/win32/wide.h"

namespace platform {

std::filesystem::path NativePath(const Text& path) {
  return std::filesystem::path(Wide(path));
}

Text PathText(const std::filesystem::path& path) {
  return FromWide(path.native());
}

Text ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return Text();
    if (n < buffer.size()) return FromWide(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

Bytes ReadWholeFile(const Text& path) {
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Bytes();
  Bytes bytes;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
      bytes = Bytes();
      break;
    }
    if (n == 0) break;
    bytes.data.append(buffer, n);
  }
  CloseHandle(file);
  return bytes;
}

bool MakeOneFolder(const Text& path) {
  return !path.empty() && CreateDirectoryW(Wide(path).c_str(), nullptr);
}

Text DocumentsFolder() {
  wchar_t buffer[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, buffer))) {
    return Text();
  }
  return FromWide(buffer, wcslen(buffer));
}

bool SecureRandomBytes(unsigned char* buffer, int count) {
  return BCRYPT_SUCCESS(
      BCryptGenRandom(nullptr, buffer, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool MakeCurrentFolder(const Text& path) {
  return !path.empty() && SetCurrentDirectoryW(Wide(path).c_str());
}

}  // namespace platform

namespace platform {

bool IsLink(const Text& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsFolder(const Text& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform
