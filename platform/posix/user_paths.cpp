// Linux: the user reads and types "/home/a/dst", keeps the settings file in UTF-8, and the game's
// Linux dedicated server keeps its clusters under "~/.klei/DoNotStarveTogether" (its default
// storage root and configuration folder).
// Services: UserPath, PathFromUser, SettingsFromFile, SettingsToFile, ServerClustersFolder,
// ServerClustersPlace.
#include "platform/user_paths.h"

#include <cstdlib>
#include <string>

#include "core/codepage.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"

namespace platform {

// By characters: the second byte of a double-byte character may be a backslash.
Text UserPath(const Text& path) {
  return ReplaceSubtext(path, "\\", "/");
}

Text PathFromUser(const Text& path) {
  return ReplaceSubtext(path, "/", "\\");
}

// A file that is not UTF-8 was saved by an earlier version in code page 936 and reads as it is.
Bytes SettingsFromFile(const Bytes& file) {
  static const std::string kByteOrderMark = "\xEF\xBB\xBF";
  std::string utf8 = file.data;
  if (utf8.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
    utf8.erase(0, kByteOrderMark.size());
  } else if (!IsValidUtf8(utf8)) {
    return file;
  }
  // A zero byte would end the text; such a file is no settings file the program wrote.
  if (utf8.find('\0') != std::string::npos) return file;
  return Bytes{Utf8ToAnsi(utf8)};
}

Bytes SettingsToFile(const Bytes& settings) {
  return settings.data.empty() ? Bytes() : AnsiToUtf8Bytes(settings.data);
}

Text ServerClustersFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return Text();
  std::string folder = home;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const Text homeFolder = PathText(folder);
  if (!IsFolder(homeFolder)) return Text();
  return (homeFolder == "\\" ? Text() : homeFolder) + "\\.klei\\DoNotStarveTogether";
}

Text ServerClustersPlace() {
  return "主文件夹";
}

}  // namespace platform
