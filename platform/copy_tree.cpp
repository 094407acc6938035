// Folder-tree copy over std::filesystem, the same on both builds.
// Services: CopyFolder.
#include <set>

#include "platform/files.h"
#include "platform/native_paths.h"

namespace fs = std::filesystem;

using platform::CopyFileReplacing;
using platform::NativePath;

namespace {

// Copies the folder's content into the existing destination folder. Links are followed; a folder
// already on the current branch (a link loop) is not entered again.
bool CopyContent(const fs::path& source, const fs::path& destination, std::set<fs::path>& branch) {
  std::error_code error;
  fs::path real = fs::canonical(source, error);
  if (error || !branch.insert(real).second) return false;
  // A failed entry does not stop the others from being copied.
  bool ok = true;
  fs::directory_iterator it(source, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const fs::path from = it->path();
    const fs::path to = destination / from.filename();
    std::error_code entryError;
    if (fs::is_directory(from, entryError)) {
      bool made = fs::is_directory(to, entryError) || fs::create_directory(to, entryError);
      ok = made && CopyContent(from, to, branch) && ok;
    } else {
      ok = CopyFileReplacing(from, to) && ok;
    }
  }
  if (error) ok = false;
  branch.erase(real);
  return ok;
}

}  // namespace

bool CopyFolder(const Text& source, const Text& destination) {
  if (source.empty() || destination.empty()) return false;
  fs::path from = NativePath(source);
  fs::path to = NativePath(destination);
  std::error_code error;
  if (!fs::is_directory(from, error)) return false;
  fs::create_directories(to, error);
  if (!fs::is_directory(to, error)) return false;
  std::set<fs::path> branch;
  return CopyContent(from, to, branch);
}
