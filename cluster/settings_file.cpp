#include "cluster/settings_file.h"

#include "platform/settings.h"
#include "platform/user_paths.h"

Text SettingsFileIn(const Text& runFolder) {
  return runFolder + "\\tamberlode.ini";
}

Text SavedSetting(const Text& runFolder, const Text& key) {
  return ReadSetting(SettingsFileIn(runFolder), kSettingsSection, key);
}

Text SavedFolder(const Text& runFolder, const Text& key) {
  return platform::PathFromUser(SavedSetting(runFolder, key));
}

bool SaveFolder(const Text& runFolder, const Text& key, const Text& folder) {
  const Text file = SettingsFileIn(runFolder);
  // An earlier version saved the system's own form ("\home\a" on Linux); once the file is
  // written anyway, it holds the user's form throughout.
  for (const Text& other : {kClientRootKey, kServerRootKey}) {
    if (other == key) continue;
    const Text saved = SavedSetting(runFolder, other);
    const Text shown = platform::UserPath(platform::PathFromUser(saved));
    if (shown != saved) WriteSetting(file, kSettingsSection, other, shown);
  }
  return WriteSetting(file, kSettingsSection, key, platform::UserPath(folder));
}

bool SavedSettingsUnderstood(const Text& runFolder) {
  return SettingsFileUnderstood(SettingsFileIn(runFolder));
}
