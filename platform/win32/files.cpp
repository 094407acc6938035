// Windows: the running program and the system's random source.
// Services: ExecutablePath, MakeCurrentFolder, AbsoluteFolder, SecureRandomBytes,
// OpenableByEveryProgram.
#include <windows.h>
// windows.h first.
#include <bcrypt.h>

#include "platform/files.h"
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"

namespace platform {

Text ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return Text();
    if (n < buffer.size()) return FromWide(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

Text AbsoluteFolder(const Text& given) {
  // As the shell takes a typed folder; once settled, its names are never changed again.
  return CanonicalPath(given);
}

bool SecureRandomBytes(unsigned char* buffer, int count) {
  return BCRYPT_SUCCESS(
      BCryptGenRandom(nullptr, buffer, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool OpenableByEveryProgram(const Text& path) {
  // MAX_PATH counts the closing zero.
  return PlainPathLength(path) < MAX_PATH;
}

bool MakeCurrentFolder(const Text& path) {
  // The current folder is the one path the system keeps in the plain form.
  return !path.empty() && SetCurrentDirectoryW(Wide(path).c_str());
}

}  // namespace platform
