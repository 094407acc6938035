// Services: OwnProgramFolders, InTemporaryFolder, MakeProgramFolder (ProgramFoldersBeside and
// SystemTemporaryFolder are each build's).
#include "platform/program_folders.h"

#include <filesystem>
#include <system_error>

#include "core/paths.h"
#include "platform/files.h"
#include "platform/folder_copy.h"
#include "platform/native_paths.h"

namespace platform {

ProgramFolders OwnProgramFolders() {
  return ProgramFoldersBeside(FolderOfPath(ExecutablePath()));
}

bool InTemporaryFolder(const Text& folder) {
  const Text temporary = SystemTemporaryFolder();
  return !folder.empty() && !temporary.empty() &&
         RelationOf(folder, temporary) != FolderRelation::Apart;
}

bool MakeProgramFolder(const Text& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return false;
  fs::path made;
  for (const fs::path& part : NativePath(folder)) {
    made /= part;
    std::error_code error;
    if (fs::create_directory(made, error) && !error) {
      fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, error);
    }
  }
  return FolderExists(folder);
}

}  // namespace platform
