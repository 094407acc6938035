// Windows: libzip opens the file by its long wide path, so deep folders and names the plain form
// would change are reached as listed.
// Services: ZipFileSource.
#include "platform/zip_file_source.h"

#include "platform/win32/long_paths.h"

namespace platform {

zip_source_t* ZipFileSource(const Text& path, zip_error_t* error) {
  const std::wstring wide = LongPath(path);
  if (wide.empty()) {
    zip_error_set(error, ZIP_ER_OPEN, 0);
    return nullptr;
  }
  return zip_source_win32w_create(wide.c_str(), 0, -1, error);
}

}  // namespace platform
