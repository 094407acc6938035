// The file operations shared by both builds, over each build's native file layer.
#include "platform/files.h"

#include "platform/native_files.h"
#include "platform/staging.h"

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
