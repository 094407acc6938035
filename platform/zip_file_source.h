// How each build hands libzip a file by the system's path. Only platform/ includes this header.
#pragma once

#include <zip.h>

#include "core/text.h"

namespace platform {

// A source reading (or, for a new archive, writing) the whole file at the path; null with the
// error set when it cannot be made.
zip_source_t* ZipFileSource(const Text& path, zip_error_t* error);

}  // namespace platform
