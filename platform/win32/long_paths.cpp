// Services: LongPath, LongPathIn, PlainPathLength, CanonicalPath.
#include <windows.h>
// windows.h first.
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

const std::wstring kLongPrefix = L"\\\\?\\";
const std::wstring kDevicePrefix = L"\\\\.\\";

bool IsDriveRoot(const std::wstring& path) {
  return path.size() == 3 && path[1] == L':' && path[2] == L'\\';
}

// Whether the path is absolute and its names are taken as they are: "C:\a" or "\\pc\share\a",
// with single "\" between names, none of them "." or "..", and no "/".
bool IsPlainAbsolute(const std::wstring& path) {
  size_t namesStart = 0;
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\' &&
      ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'))) {
    namesStart = 3;
  } else if (path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?' &&
             path[2] != L'.') {
    namesStart = 2;  // the server and the share are names like the others
  } else {
    return false;
  }
  if (path.find(L'/') != std::wstring::npos) return false;
  size_t start = namesStart;
  while (start < path.size()) {
    size_t end = path.find(L'\\', start);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring name = path.substr(start, end - start);
    // An empty name is a doubled separator, or one at the end; the end's is dropped by the caller.
    if ((name.empty() && end != path.size()) || name == L"." || name == L"..") return false;
    start = end + 1;
  }
  return true;
}

// The path made absolute as the system makes a plain path absolute; as it is when that fails.
std::wstring FullPath(const std::wstring& path) {
  // Not limited to 260 characters, unlike the plain form handed to other file functions.
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  return full;
}

// The absolute plain form, without a separator at the end unless it is a drive's root; a plain
// absolute path keeps its names as they are.
std::wstring PlainFull(const std::wstring& given) {
  std::wstring path = given;
  while (path.size() > 1 && path.back() == L'\\' && !IsDriveRoot(path)) path.pop_back();
  if (IsPlainAbsolute(path)) return path;
  std::wstring full = FullPath(given);
  while (full.size() > 1 && full.back() == L'\\' && !IsDriveRoot(full)) full.pop_back();
  // A name the plain form reads as a device ("nul", "con") was not given as one.
  if (full.rfind(kDevicePrefix, 0) == 0 && given.rfind(kDevicePrefix, 0) != 0) return {};
  return full;
}

}  // namespace

std::wstring LongPath(const Text& path) {
  if (path.empty()) return std::wstring();
  const std::wstring wide = Wide(path);
  if (wide.rfind(kLongPrefix, 0) == 0) return wide;
  const std::wstring full = PlainFull(wide);
  // A device given as one ("\\.\") is named as it is.
  if (full.empty() || full.rfind(kDevicePrefix, 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return kLongPrefix + L"UNC\\" + full.substr(2);
  if (full.size() >= 2 && full[1] == L':') return kLongPrefix + full;
  return full;
}

std::wstring LongPathIn(const Text& folder, const std::wstring& name) {
  std::wstring path = LongPath(folder);
  if (path.empty()) return path;
  if (path.back() != L'\\') path += L'\\';
  return path + name;
}

size_t PlainPathLength(const Text& path) {
  return PlainFull(Wide(path)).size();
}

Text CanonicalPath(const Text& path) {
  if (path.empty()) return Text();
  const std::wstring wide = Wide(path);
  std::wstring full = FullPath(wide);
  while (full.size() > 1 && full.back() == L'\\' && !IsDriveRoot(full)) full.pop_back();
  if (full.rfind(kDevicePrefix, 0) == 0 && wide.rfind(kDevicePrefix, 0) != 0) return Text();
  return FromWide(full);
}

}  // namespace platform
