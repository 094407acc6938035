// The file operations shared by both builds, over each build's native file layer.
#include "platform/files.h"

#include <filesystem>
#include <system_error>

#include "core/paths.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"
#include "platform/staging.h"

Bytes ReadFileBytes(const Text& path) {
  if (path.empty()) return Bytes();
  return platform::ReadWholeFile(path);
}

FileRead ReadFileIfThere(const Text& path, Bytes& bytes) {
  bytes = Bytes();
  if (path.empty()) return FileRead::Missing;
  std::error_code error;
  const std::filesystem::path native = platform::NativePath(path);
  const std::filesystem::file_status status = std::filesystem::status(native, error);
  if (status.type() == std::filesystem::file_type::not_found) return FileRead::Missing;
  if (error || status.type() != std::filesystem::file_type::regular) return FileRead::Unreadable;
  bytes = platform::ReadWholeFile(path);
  // No bytes from a file that has some: it could not be read.
  if (bytes.data.empty() && (std::filesystem::file_size(native, error) != 0 || error)) {
    return FileRead::Unreadable;
  }
  return FileRead::Read;
}

bool WriteFileBytes(const Text& path, const Bytes& bytes, bool ownerOnly) {
  FileStaging staging;
  return staging.StageBytes(path, bytes, ownerOnly) == FileFault::None && staging.Commit();
}

bool FolderExists(const Text& path) {
  return platform::IsFolder(path);
}

bool CreateFolder(const Text& path) {
  return platform::MakeOneFolder(path) == FileFault::None;
}

Text SpecialFolder(int kind) {
  if (kind != 1) return Text();
  Text folder = platform::DocumentsFolder();
  return folder.empty() ? Text() : WithTrailingSeparator(folder);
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
