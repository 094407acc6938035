// Linux: a path as the kernel's calls take it, for the file layer's busiest calls.
#pragma once

#include <string>

#include "core/text.h"

namespace platform {

// The path in UTF-8 with "/" separators: NativePath's bytes, without building a
// std::filesystem::path (which splits it into parts), a cost a copy pays several times a file.
std::string Utf8Path(const Text& path);

}  // namespace platform
