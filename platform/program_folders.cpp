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

namespace {

// A drive root or / (which some clean-up tools set as the temporary folder) holds every folder of
// it: no archiver unpacks there to clean up.
bool IsFolderRoot(Text folder) {
  if (folder.rfind("\\\\?\\", 0) == 0) folder.erase(0, 4);
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder.empty() || (folder.size() == 2 && folder[1] == ':');
}

}  // namespace

bool InTemporaryFolder(const Text& folder) {
  const Text temporary = SystemTemporaryFolder();
  return !folder.empty() && !temporary.empty() && !IsFolderRoot(temporary) &&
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
