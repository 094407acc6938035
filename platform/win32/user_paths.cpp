// Windows: the user reads and saves the system's own paths, and the Rail edition's server keeps
// its clusters in the documents folder.
// Services: UserPath, PathFromUser, SettingsFileEncoding, ServerClustersFolder,
// ServerClustersPlace.
#include "platform/user_paths.h"

#include "platform/files.h"

namespace platform {

Text UserPath(const Text& path) {
  return path;
}

Text PathFromUser(const Text& path) {
  return path;
}

// As the profile functions wrote it.
SettingsEncoding SettingsFileEncoding() {
  return SettingsEncoding::CodePage936;
}

Text ServerClustersFolder() {
  const Text documents = SpecialFolder(1);
  return documents.empty() ? Text() : documents + "Klei\\DoNotStarveTogetherRail";
}

Text ServerClustersPlace() {
  return "文档文件夹";
}

}  // namespace platform
