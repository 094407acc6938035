// Linux: libzip opens the file by its UTF-8 path.
// Services: ZipFileSource.
#include "platform/zip_file_source.h"

#include "platform/posix/utf8_path.h"

namespace platform {

zip_source_t* ZipFileSource(const Text& path, zip_error_t* error) {
  return zip_source_file_create(Utf8Path(path).c_str(), 0, -1, error);
}

}  // namespace platform
