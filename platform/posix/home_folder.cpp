// Services: FolderFromEnvironment, HomeFolder, SubfolderOf.
#include "platform/posix/home_folder.h"

#include <cstdlib>
#include <string>

#include "platform/native_files.h"
#include "platform/native_paths.h"

namespace platform {

Text FolderFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return Text();
  std::string folder = value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return PathText(folder);
}

Text HomeFolder() {
  const Text home = FolderFromEnvironment("HOME");
  return IsFolder(home) ? home : Text();
}

Text SubfolderOf(const Text& folder, const Text& name) {
  return (folder == "\\" ? Text() : folder) + "\\" + name;
}

}  // namespace platform
