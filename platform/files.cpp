// The file operations shared by both builds, over each build's native file layer.
#include "platform/files.h"

#include "platform/native_files.h"
#include "platform/staging.h"

namespace platform {

FileRead ReadWholeFile(const Text& path, Bytes& result, FileFault& why) {
  Bytes bytes;
  const FileRead read = ReadFilePieces(
      path,
      [&](std::string_view piece) {
        bytes.data.append(piece);
        return true;
      },
      why);
  result = read == FileRead::Read ? std::move(bytes) : Bytes();
  return read;
}

}  // namespace platform

FileRead ReadFileInPieces(const Text& path, const std::function<bool(std::string_view)>& take,
                          FileFault* why) {
  FileFault fault;
  const FileRead read =
      path.empty() ? FileRead::Missing : platform::ReadFilePieces(path, take, fault);
  if (why != nullptr) *why = fault;
  return read;
}

FileRead ReadFileIfThere(const Text& path, Bytes& bytes, FileFault* why) {
  bytes = Bytes();
  FileFault fault;
  const FileRead read =
      path.empty() ? FileRead::Missing : platform::ReadWholeFile(path, bytes, fault);
  if (why != nullptr) *why = fault;
  return read;
}

bool WriteFileBytes(const Text& path, const Bytes& bytes, bool ownerOnly, FileFault* why) {
  FileStaging staging;
  FileFault fault = staging.StageBytes(path, bytes, ownerOnly);
  std::vector<FileFailure> failed;
  if (fault == FileFault::None && !staging.Commit(&failed)) {
    fault = failed.empty() ? FileFault::Other : failed.front().fault;
  }
  if (why != nullptr) *why = fault;
  return fault == FileFault::None;
}

bool FolderExists(const Text& path) {
  return platform::IsFolder(path);
}

FileFault RemoveOwnFile(const Text& path) {
  return platform::RemoveFile(path);
}
