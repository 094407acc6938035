// Linux: the user reads and types "/home/a/dst" and keeps the settings file in UTF-8.
// Services: UserPath, PathFromUser, SettingsFileEncoding.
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

}  // namespace platform
