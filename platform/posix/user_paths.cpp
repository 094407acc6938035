// Linux: the user reads and types "/home/a/dst", keeps the settings file in UTF-8, and the game's
// Linux dedicated server keeps its clusters under "~/.klei/DoNotStarveTogether" (its default
// storage root and configuration folder).
// Services: UserPath, PathFromUser, SettingsFileEncoding, ServerClustersFolder,
// ServerClustersPlace.
#include "platform/user_paths.h"

#include "platform/posix/home_folder.h"

namespace platform {

// By characters: the second byte of a double-byte character may be a backslash.
Text UserPath(const Text& path) {
  return ReplaceSubtext(path, "\\", "/");
}

Text PathFromUser(const Text& path) {
  return ReplaceSubtext(path, "/", "\\");
}

// A file saved by an earlier version in code page 936 is written in UTF-8 the next time.
SettingsEncoding SettingsFileEncoding() {
  return SettingsEncoding::Utf8;
}

Text ServerClustersFolder() {
  const Text home = HomeFolder();
  return home.empty() ? Text() : SubfolderOf(home, ".klei\\DoNotStarveTogether");
}

Text ServerClustersPlace() {
  return "主文件夹";
}

}  // namespace platform
