#include "cli/folders.h"

#include "cluster/settings_file.h"
#include "platform/files.h"
#include "platform/user_paths.h"

SettledFolder SettleFolder(const Text& given, const Text& option, const Text& key, const Text& what,
                           const Text& runFolder) {
  if (!given.empty()) {
    const Text folder = platform::AbsoluteFolder(given);
    if (folder.empty() || !FolderExists(folder)) {
      return {folder,
              "the " + what + " folder '" + given + "' given with " + option + " is not a folder"};
    }
    return {folder, Text()};
  }
  const Text saved = SavedFolder(runFolder, key);
  if (saved.empty()) {
    return {saved, "no " + what + " folder: give it with " + option + " or save it as key " + key +
                       " of section [1] in " + platform::UserPath(SettingsFileIn(runFolder))};
  }
  return {saved, Text()};
}

void EnterRunFolder(const Text& runFolder) {
  // With the separator, a bare drive ("D:") means its root, not its current folder.
  platform::MakeCurrentFolder(runFolder + "\\");
}
