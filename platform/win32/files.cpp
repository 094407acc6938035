// Windows files and folders over the wide-character API.
// Services: NativePath, PathText, CopyFileReplacing, ExecutablePath, ReadWholeFile,
// ReplaceFileContents, MakeOneFolder, DocumentsFolder, SecureRandomBytes, MakeCurrentFolder,
// IsFolder.
#include <windows.h>
// windows.h first.
#include <bcrypt.h>
#include <shlobj.h>

#include <algorithm>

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

// The standard library's copy cannot tell two files apart on Windows, so it never overwrites.
bool CopyFileReplacing(const std::filesystem::path& source,
                       const std::filesystem::path& destination) {
  return CopyFileW(source.c_str(), destination.c_str(), FALSE);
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

bool ReplaceFileContents(const Text& path, const Bytes& bytes, bool) {
  if (path.empty()) return false;
  std::wstring target = Wide(path);
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return false;
  }
  unsigned char random[8];
  if (!SecureRandomBytes(random, sizeof random)) return false;
  std::wstring temporary = target + L".tmp-";
  for (unsigned char b : random) temporary += L"0123456789abcdef"[b & 15];
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.data.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.data.size() - done, 1u << 20));
    DWORD written = 0;
    ok = ::WriteFile(file, bytes.data.data() + done, chunk, &written, nullptr) && written == chunk;
    done += written;
  }
  ok = FlushFileBuffers(file) && ok;
  ok = CloseHandle(file) && ok;
  ok = ok && MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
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

bool IsFolder(const Text& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform
