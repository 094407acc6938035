// Linux: paths as UTF-8 with "/" separators.
// Services: NativePath, PathText.
#include "platform/native_paths.h"

#include <algorithm>

#include "core/codepage.h"

namespace platform {

std::filesystem::path NativePath(const Text& path) {
  std::string utf8 = AnsiToUtf8Bytes(path).data;
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return std::filesystem::path(utf8);
}

Text PathText(const std::filesystem::path& path) {
  std::string utf8 = path.native();
  std::replace(utf8.begin(), utf8.end(), '/', '\\');
  return Utf8ToAnsi(utf8);
}

}  // namespace platform
