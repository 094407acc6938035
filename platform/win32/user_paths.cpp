// Windows: the user reads and saves the system's own paths.
// Services: UserPath, PathFromUser, SettingsFileEncoding.
#include "platform/user_paths.h"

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

}  // namespace platform
