// Linux: paths as UTF-8 with "/" separators.
// Services: NativePath, PathText, Utf8Path.
#include "platform/native_paths.h"

#include <algorithm>

#include "core/codepage.h"
#include "platform/posix/utf8_path.h"

namespace platform {

std::string Utf8Path(const Text& path) {
  std::string utf8 = AnsiToUtf8Bytes(path).data;
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

std::filesystem::path NativePath(const Text& path) {
  return std::filesystem::path(Utf8Path(path));
}

Text PathText(const std::filesystem::path& path) {
  std::string utf8 = path.native();
  std::replace(utf8.begin(), utf8.end(), '/', '\\');
  return Utf8ToAnsi(utf8);
}

}  // namespace platform
