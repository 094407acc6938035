// The mapping between the system's paths (Text, backslash separators) and the operating system's.
// Linux: Text -> UTF-8, then "\" -> "/". Windows: Text -> UTF-16.
#pragma once

#include <filesystem>

#include "core/text.h"

namespace platform {

std::filesystem::path NativePath(const Text& path);
Text PathText(const std::filesystem::path& path);

}  // namespace platform
