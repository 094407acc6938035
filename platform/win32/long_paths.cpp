// Services: LongPath, LongPathIn, PlainPathLength.
#include <windows.h>
// windows.h first.
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

const std::wstring kLongPrefix = L"\\\\?\\";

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

bool IsDriveRoot(const std::wstring& path) {
  return path.size() == 3 && path[1] == L':' && path[2] == L'\\';
}

// The absolute plain form, without a separator at the end unless it is a drive's root.
std::wstring PlainFull(const Text& path) {
  std::wstring full = FullPath(Wide(path));
  while (full.size() > 1 && full.back() == L'\\' && !IsDriveRoot(full)) full.pop_back();
  return full;
}

}  // namespace

std::wstring LongPath(const Text& path) {
  if (path.empty()) return std::wstring();
  const std::wstring wide = Wide(path);
  if (wide.rfind(kLongPrefix, 0) == 0) return wide;
  const std::wstring full = PlainFull(path);
  // A device ("\\.\") is named as it is.
  if (full.rfind(L"\\\\.\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return kLongPrefix + L"UNC\\" + full.substr(2);
  if (full.size() >= 2 && full[1] == L':') return kLongPrefix + full;
  return full;
}

std::wstring LongPathIn(const Text& folder, const std::wstring& name) {
  std::wstring path = LongPath(folder);
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path + name;
}

size_t PlainPathLength(const Text& path) {
  return PlainFull(path).size();
}

}  // namespace platform
