// The file operations shared by both builds, over each build's native file layer.
#include "platform/files.h"

#include <filesystem>
#include <system_error>

#include "core/paths.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"
#include "platform/staging.h"

FileRead ReadFileIfThere(const Text& path, Bytes& bytes) {
  bytes = Bytes();
  if (path.empty()) return FileRead::Missing;
  return platform::ReadWholeFile(path, bytes);
}

bool WriteFileBytes(const Text& path, const Bytes& bytes, bool ownerOnly) {
  FileStaging staging;
  return staging.StageBytes(path, bytes, ownerOnly) == FileFault::None && staging.Commit();
}

bool FolderExists(const Text& path) {
  return platform::IsFolder(path);
}

namespace platform {

Text AbsoluteFolder(const Text& given) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(NativePath(given), error);
  if (error) return Text();
  path = path.lexically_normal();
  while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return PathText(path);
}

}  // namespace platform
