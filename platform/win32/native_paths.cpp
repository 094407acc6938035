// Windows: paths as UTF-16.
// Services: NativePath, PathText.
#include "platform/native_paths.h"

#include "platform/win32/wide.h"

namespace platform {

std::filesystem::path NativePath(const Text& path) {
  return std::filesystem::path(Wide(path));
}

Text PathText(const std::filesystem::path& path) {
  return FromWide(path.native());
}

}  // namespace platform
